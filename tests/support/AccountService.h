#pragma once

#include "LocalHttpService.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

// The account service's routes on a LocalHttpService: users, verification codes and tokens that expire
// on the service's own clock, and presets kept per user, device serial and model. Routes can be told to
// fail the ways a real service does.
class AccountService
{
public:
    enum class Failure
    {
        none,
        htmlPage,          // the web server's error page instead of the service's reply
        slow,              // held until the test releases it or the service stops
        truncatedBody,     // a complete HTTP reply whose body is cut in half
        droppedConnection, // the body announced but the connection closed early
        emptyBody,         // a complete reply with nothing in it
        trickle,           // the reply sent 20 bytes at a time, 50 ms apart
        redirect,          // a redirect to movedPath, which answers movedReply
        oversized,         // a complete reply of more than 2 MB: the body and then blanks
        stalled,           // half the body, the rest only once the test releases held replies
        unauthenticated    // 401 with the service's "Unauthenticated." whatever the token
    };

    struct Preset
    {
        int id = 0;
        std::string key, data;
    };

    static constexpr const char* codeSentReply = "{\"message\":\"\\u83b7\\u53d6\\u6210\\u529f\"}";
    static constexpr const char* movedPath = "/moved";
    static constexpr const char* movedReply = "[{\"id\":7,\"key\":\"moved\",\"data\":\"1 2 3 \"}]";
    static constexpr const char* deletedReply = "{\"msg\":\"\\u79fb\\u9664\\u6210\\u529f\"}";

    // Registers the routes; the caller starts the runner.
    explicit AccountService (LocalHttpService& http);
    // Stops the runner first: its threads must not reach the routes of a service that is gone.
    ~AccountService();

    void addUser (const std::string& name, const std::string& address, const std::string& password);
    bool hasUser (const std::string& name) const;
    std::string passwordOf (const std::string& name) const;

    // The last code sent to that phone or e-mail address ("" when none).
    std::string codeFor (const std::string& address) const;
    // A token for the user as a sign-in would give it.
    std::string issueToken (const std::string& name);
    bool isTokenLive (const std::string& token) const;
    // The service takes the token no more, as after a sign-in elsewhere ended it.
    void revokeToken (const std::string& token);

    int addPreset (const std::string& user, const std::string& serial, const std::string& model, const std::string& key,
                   const std::string& data);
    void removePreset (const std::string& user, const std::string& serial, const std::string& model, int id);
    std::vector<Preset> presetsOf (const std::string& user, const std::string& serial, const std::string& model) const;

    // Moves the service's clock on; codes and tokens expire on it.
    void advanceClock (long long milliseconds);
    static constexpr long long codeLifetimeMs = 5 * 60 * 1000, tokenLifetimeMs = 60 * 60 * 1000;

    // Every later request to that path fails this way, until cleared; with a method, only requests of
    // that method (the list and the save share a path). Refusing: the reply is the 401 of
    // Failure::unauthenticated, and then its body fails this way.
    enum class Method
    {
        any,
        get,
        post
    };
    void failWith (const std::string& path, Failure failure, Method method = Method::any, bool refusing = false);
    // Every later request to that path gets this body (status 200), until cleared.
    void replyWith (const std::string& path, const std::string& body);
    void clearFailures();

private:
    struct User
    {
        std::string name, address, password;
    };
    struct Expiring
    {
        std::string value;
        long long expiresAt = 0;
    };
    using Bucket = std::tuple<std::string, std::string, std::string>;

    void route (bool post, const std::string& path,
                std::function<void (const httplib::Request&, httplib::Response&)> answer);

    void login (const httplib::Request&, httplib::Response&);
    void sendCode (const httplib::Request&, httplib::Response&, bool forRegistration);
    void registerUser (const httplib::Request&, httplib::Response&);
    void resetPassword (const httplib::Request&, httplib::Response&);
    void refresh (const httplib::Request&, httplib::Response&);
    void listPresets (const httplib::Request&, httplib::Response&);
    void savePreset (const httplib::Request&, httplib::Response&);
    void deletePreset (const httplib::Request&, httplib::Response&);

    // Under the lock.
    const User* findUser (const std::string& login) const;
    const User* userOfToken (const std::string& token) const;
    std::string newTokenFor (const std::string& name);
    bool takeCode (const std::string& address, const std::string& code);
    long long now() const;

    LocalHttpService& http;
    mutable std::mutex lock;
    std::vector<User> users;
    std::map<std::string, Expiring> codes;  // address -> code
    std::map<std::string, Expiring> tokens; // token -> user name
    std::map<Bucket, std::vector<Preset>> presets;
    struct Rule
    {
        Failure failure = Failure::none;
        Method method = Method::any;
        bool refusing = false;
    };
    std::map<std::string, Rule> failures;
    std::map<std::string, std::string> overrides;
    long long clockOffset = 0;
    int nextCode = 418207, nextToken = 1, nextPresetId = 1;
};
