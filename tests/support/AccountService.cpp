/*
 * Answers the account routes from in-memory users, one-time codes, expiring tokens and presets,
 * all guarded by one mutex that both the request handlers and the test's own calls take. The
 * constructor sends every route through route(), which wraps its handler so that a rule set by
 * failWith or a body set by replyWith can change or replace the reply before and after the handler
 * runs. The private helpers findUser, userOfToken, newTokenFor, takeCode and now expect that mutex
 * to be held already. Expiry is measured on now(), the steady clock plus the offset advanceClock
 * adds to.
 */
#include "AccountService.h"

#include <chrono>

namespace
{
// Quoted and escaped as the service's framework writes JSON: non-ASCII characters as \u escapes.
std::string jsonText (const std::string& utf8)
{
    // Works on code points, not bytes: the UTF-8 input is turned into a juce::String first, so
    // each c is one whole character.
    std::string out = "\"";
    auto hex = [&out] (unsigned value) { out += juce::String::formatted ("\\u%04x", value).toStdString(); };
    for (auto c : juce::String::fromUTF8 (utf8.c_str(), (int)utf8.size()))
    {
        const auto code = (unsigned)c;
        if (c == '"' || c == '\\')
            out += "\\" + std::string (1, (char)c);
        else if (code < 0x20 || (code >= 0x7f && code <= 0xffff))
            hex (code);
        else if (code > 0xffff)
        {
            hex (0xd800 + ((code - 0x10000) >> 10));
            hex (0xdc00 + ((code - 0x10000) & 0x3ff));
        }
        else
            out += (char)c;
    }
    return out + "\"";
}

std::string presetJson (const AccountService::Preset& p)
{
    return "{\"id\":" + std::to_string (p.id) + ",\"key\":" + jsonText (p.key) + ",\"data\":" + jsonText (p.data) + "}";
}

std::string message (const std::string& text)
{
    return "{\"message\":" + jsonText (text) + "}";
}

// An absent parameter and an empty one both come back as "", so the handlers cannot tell them
// apart.
std::string field (const httplib::Request& req, const char* name)
{
    return req.has_param (name) ? req.get_param_value (name) : std::string();
}

std::string bearerToken (const httplib::Request& req)
{
    const auto header = req.get_header_value ("Authorization");
    const std::string prefix = "Bearer ";
    // Only a header that starts with "Bearer " yields a token; anything else gives "", which no
    // issued token equals since each starts with "tk".
    return header.rfind (prefix, 0) == 0 ? header.substr (prefix.size()) : std::string();
}

void reply (httplib::Response& res, int status, const std::string& body)
{
    res.status = status;
    LocalHttpService::replyJson (res, body);
}

// Texts the service answers with (some in Chinese, as the real one does, to exercise the escapes).
const std::string wrongCredentials = juce::String::fromUTF8 ("账号或密码错误").toStdString();
const std::string wrongCode = juce::String::fromUTF8 ("验证码错误").toStdString();
const std::string alreadyRegistered = "This phone or email is already registered";
const std::string unknownAddress = "No account uses this phone or email";
const std::string nameTaken = "The name has already been taken.";
const std::string unauthenticated = "Unauthenticated.";
const std::string notFound = "Not found";
} // namespace

AccountService::AccountService (LocalHttpService& runner) : http (runner)
{
    using R = const httplib::Request&;
    using S = httplib::Response&;
    route (true, "/api/v2/auth/login", [this] (R q, S s) { login (q, s); });
    route (true, "/api/v2/verifycodes/register", [this] (R q, S s) { sendCode (q, s, true); });
    route (true, "/api/v2/verifycodes", [this] (R q, S s) { sendCode (q, s, false); });
    route (true, "/api/v2/users", [this] (R q, S s) { registerUser (q, s); });
    route (true, "/api/v2/user/retrieve-password", [this] (R q, S s) { resetPassword (q, s); });
    route (true, "/api/v2/auth/refresh", [this] (R q, S s) { refresh (q, s); });
    route (false, "/api/v2/device/config", [this] (R q, S s) { listPresets (q, s); });
    route (true, "/api/v2/device/config", [this] (R q, S s) { savePreset (q, s); });
    route (false, "/api/v2/device/config/delete", [this] (R q, S s) { deletePreset (q, s); });
    // Goes through route() like the others, so a failure set on movedPath applies to the
    // redirect's target too.
    route (false, movedPath, [] (R, S s) { reply (s, 200, movedReply); });
}

AccountService::~AccountService()
{
    http.stop();
}

void AccountService::route (bool post, const std::string& path,
                            std::function<void (const httplib::Request&, httplib::Response&)> answer)
{
    // Captures path and post by value: the handler outlives this call and runs on the runner's
    // threads.
    auto handler = [this, path, answer, post] (const httplib::Request& req, httplib::Response& res)
    {
        Rule rule;
        std::string override;
        bool overridden = false;
        {
            std::lock_guard<std::mutex> guard (lock);
            // A rule applies when its method is any or matches this route's method: a GET route
            // skips only rules for post, a POST route only rules for get.
            if (auto f = failures.find (path);
                f != failures.end() && f->second.method != (post ? Method::get : Method::post))
                rule = f->second;
            if (auto o = overrides.find (path); o != overrides.end())
            {
                overridden = true;
                override = o->second;
            }
        }

        const auto failure = rule.failure;
        // A slow reply is held first and then still answered normally, so the handler's effects
        // happen only once it is released.
        if (failure == Failure::slow)
            http.holdReply();
        if (failure == Failure::htmlPage)
            return LocalHttpService::replyHtmlErrorPage (res);
        if (failure == Failure::emptyBody)
            return reply (res, 200, {});
        // The 401 wins over an override and keeps the handler from running, so nothing in the
        // service changes; the later failure steps then act on this 401 body, which is how
        // refusing combines with a failure.
        if (failure == Failure::unauthenticated || rule.refusing)
            reply (res, 401, message (unauthenticated));
        else if (overridden)
            reply (res, 200, override);
        else
            answer (req, res);
        // These steps reshape whatever body was produced above; for a 10-byte body, truncatedBody
        // keeps 5 bytes and oversized appends 2 << 20 = 2097152 blanks.
        if (failure == Failure::redirect)
            res.set_redirect (movedPath);
        else if (failure == Failure::trickle)
            http.replyTrickled (res, std::string (res.body), 20, 50);
        else if (failure == Failure::truncatedBody)
            res.body = res.body.substr (0, res.body.size() / 2);
        else if (failure == Failure::droppedConnection)
            LocalHttpService::replyTruncated (res, res.body, res.body.size() / 2);
        else if (failure == Failure::oversized)
            res.body += std::string ((size_t)2 << 20, ' ');
        else if (failure == Failure::stalled)
            http.replyStalled (res, std::string (res.body), res.body.size() / 2);
    };
    if (post)
        http.onPost (path, handler);
    else
        http.onGet (path, handler);
}

//==============================================================================
void AccountService::addUser (const std::string& name, const std::string& address, const std::string& password)
{
    std::lock_guard<std::mutex> guard (lock);
    // No duplicate check: findUser returns the first match, so a later user with the same name or
    // address is never found.
    users.push_back ({name, address, password});
}

bool AccountService::hasUser (const std::string& name) const
{
    std::lock_guard<std::mutex> guard (lock);
    return findUser (name) != nullptr;
}

std::string AccountService::passwordOf (const std::string& name) const
{
    std::lock_guard<std::mutex> guard (lock);
    const auto* user = findUser (name);
    return user != nullptr ? user->password : std::string();
}

std::string AccountService::codeFor (const std::string& address) const
{
    std::lock_guard<std::mutex> guard (lock);
    const auto found = codes.find (address);
    return found == codes.end() ? std::string() : found->second.value;
}

std::string AccountService::issueToken (const std::string& name)
{
    std::lock_guard<std::mutex> guard (lock);
    return newTokenFor (name);
}

bool AccountService::isTokenLive (const std::string& token) const
{
    std::lock_guard<std::mutex> guard (lock);
    return userOfToken (token) != nullptr;
}

void AccountService::revokeToken (const std::string& token)
{
    std::lock_guard<std::mutex> guard (lock);
    tokens.erase (token);
}

int AccountService::addPreset (const std::string& user, const std::string& serial, const std::string& model,
                               const std::string& key, const std::string& data)
{
    std::lock_guard<std::mutex> guard (lock);
    presets[{user, serial, model}].push_back ({nextPresetId, key, data});
    // Returns the id just used; the counter is shared with savePreset, so ids stay unique across
    // all buckets.
    return nextPresetId++;
}

void AccountService::removePreset (const std::string& user, const std::string& serial, const std::string& model, int id)
{
    std::lock_guard<std::mutex> guard (lock);
    // operator[] makes an empty bucket for an unknown user, serial and model; an unknown id leaves
    // the bucket as it was.
    auto& bucket = presets[{user, serial, model}];
    bucket.erase (std::remove_if (bucket.begin(), bucket.end(), [id] (const Preset& p) { return p.id == id; }),
                  bucket.end());
}

std::vector<AccountService::Preset> AccountService::presetsOf (const std::string& user, const std::string& serial,
                                                               const std::string& model) const
{
    std::lock_guard<std::mutex> guard (lock);
    const auto found = presets.find ({user, serial, model});
    return found == presets.end() ? std::vector<Preset>() : found->second;
}

void AccountService::advanceClock (long long milliseconds)
{
    std::lock_guard<std::mutex> guard (lock);
    clockOffset += milliseconds;
}

void AccountService::failWith (const std::string& path, Failure failure, Method method, bool refusing)
{
    std::lock_guard<std::mutex> guard (lock);
    // One rule per path: a second call for the same path replaces the first, whatever its method.
    failures[path] = {failure, method, refusing};
}

void AccountService::replyWith (const std::string& path, const std::string& body)
{
    std::lock_guard<std::mutex> guard (lock);
    overrides[path] = body;
}

void AccountService::clearFailures()
{
    std::lock_guard<std::mutex> guard (lock);
    failures.clear();
    overrides.clear();
}

//==============================================================================
long long AccountService::now() const
{
    using namespace std::chrono;
    // Steady, not wall-clock, time, so only advanceClock moves it by jumps; tests use it only for
    // differences, never as a date.
    return duration_cast<milliseconds> (steady_clock::now().time_since_epoch()).count() + clockOffset;
}

const AccountService::User* AccountService::findUser (const std::string& login) const
{
    for (auto& u : users)
        if (!login.empty() && (u.name == login || u.address == login))
            return &u;
    return nullptr;
}

const AccountService::User* AccountService::userOfToken (const std::string& token) const
{
    const auto found = tokens.find (token);
    // A token stops being live at the very millisecond of expiresAt, and one whose name no user
    // has is never live.
    if (found == tokens.end() || found->second.expiresAt <= now())
        return nullptr;
    return findUser (found->second.value);
}

std::string AccountService::newTokenFor (const std::string& name)
{
    // Makes tokens such as "tk1.<uuid>": the counter numbers them in order and the Uuid keeps them
    // apart.
    const auto token = "tk" + std::to_string (nextToken++) + "." + juce::Uuid().toString().toStdString();
    tokens[token] = {name, now() + tokenLifetimeMs};
    return token;
}

bool AccountService::takeCode (const std::string& address, const std::string& code)
{
    const auto found = codes.find (address);
    // A wrong or expired code is left in place, so only a correct, live code is used up, and only
    // once.
    if (found == codes.end() || code.empty() || found->second.value != code || found->second.expiresAt <= now())
        return false;
    codes.erase (found);
    return true;
}

//==============================================================================
void AccountService::login (const httplib::Request& req, httplib::Response& res)
{
    std::lock_guard<std::mutex> guard (lock);
    const auto* user = findUser (field (req, "login"));
    bool accepted = false;
    // A password, when sent, decides alone: a code sent with it is not tried and stays unused.
    if (user != nullptr && req.has_param ("password"))
        accepted = field (req, "password") == user->password;
    else if (user != nullptr && req.has_param ("verifiable_code"))
        accepted = takeCode (user->address, field (req, "verifiable_code"));

    if (!accepted)
        return reply (res, 422, message (wrongCredentials));
    reply (res, 200,
           "{\"access_token\":" + jsonText (newTokenFor (user->name)) +
               ",\"token_type\":\"bearer\",\"expires_in\":" + std::to_string (tokenLifetimeMs / 1000) + "}");
}

void AccountService::sendCode (const httplib::Request& req, httplib::Response& res, bool forRegistration)
{
    std::lock_guard<std::mutex> guard (lock);
    // Checked before the address, so a request without this header gets 403 even for an address
    // that would be refused.
    if (req.get_header_value ("app-name") != "korvalis_mapdeck")
        return reply (res, 403, message (unauthenticated));
    const auto address = req.has_param ("email") ? field (req, "email") : field (req, "phone");
    const bool known = findUser (address) != nullptr;
    // Registration wants an unknown address and the other code requests a known one: known ==
    // forRegistration is exactly the refused case, and an empty address is always refused.
    if (address.empty() || known == forRegistration)
        return reply (res, 422, message (forRegistration ? alreadyRegistered : unknownAddress));
    // A new code replaces any earlier one for the address; codes count up from 418207 and live 5
    // minutes.
    codes[address] = {std::to_string (nextCode++), now() + codeLifetimeMs};
    reply (res, 200, codeSentReply);
}

void AccountService::registerUser (const httplib::Request& req, httplib::Response& res)
{
    std::lock_guard<std::mutex> guard (lock);
    const auto address = req.has_param ("email") ? field (req, "email") : field (req, "phone");
    const auto name = field (req, "name");
    // The name and address are checked before the code is taken, so a refusal for either leaves
    // the code usable for a retry.
    if (findUser (name) != nullptr)
        return reply (res, 422, message (nameTaken));
    if (findUser (address) != nullptr)
        return reply (res, 422, message (alreadyRegistered));
    if (!takeCode (address, field (req, "verifiable_code")))
        return reply (res, 422, message (wrongCode));
    users.push_back ({name, address, field (req, "password")});
    reply (res, 201, "{\"token\":" + jsonText (newTokenFor (name)) + "}");
}

void AccountService::resetPassword (const httplib::Request& req, httplib::Response& res)
{
    std::lock_guard<std::mutex> guard (lock);
    const auto address = field (req, "phone");
    // Only the phone field is read here, and the first user with that address and a valid code
    // gets the new password.
    for (auto& u : users)
        if (u.address == address && takeCode (address, field (req, "verifiable_code")))
        {
            u.password = field (req, "password");
            return reply (res, 200, "{\"data\":{\"login\":" + jsonText (u.name) + "}}");
        }
    reply (res, 422, message (wrongCode));
}

void AccountService::refresh (const httplib::Request& req, httplib::Response& res)
{
    std::lock_guard<std::mutex> guard (lock);
    // An expired token is still refreshed once; a token already swapped is not.
    const auto found = tokens.find (bearerToken (req));
    if (found == tokens.end())
        return reply (res, 401, message (unauthenticated));
    // The name is copied before the erase, which would destroy the entry it lives in.
    const auto name = found->second.value;
    tokens.erase (found);
    reply (res, 200, "{\"access_token\":" + jsonText (newTokenFor (name)) + ",\"token_type\":\"bearer\"}");
}

void AccountService::listPresets (const httplib::Request& req, httplib::Response& res)
{
    std::lock_guard<std::mutex> guard (lock);
    // These routes read the token from the "token" parameter, not from the Authorization header
    // refresh uses.
    const auto* user = userOfToken (field (req, "token"));
    if (user == nullptr)
        return reply (res, 401, message (unauthenticated));
    std::string body = "[";
    for (auto& p : presets[{user->name, field (req, "device_sn"), field (req, "device_name")}])
        body += (body.size() > 1 ? "," : "") + presetJson (p);
    reply (res, 200, body + "]");
}

void AccountService::savePreset (const httplib::Request& req, httplib::Response& res)
{
    std::lock_guard<std::mutex> guard (lock);
    const auto* user = userOfToken (field (req, "token"));
    if (user == nullptr)
        return reply (res, 401, message (unauthenticated));
    auto& bucket = presets[{user->name, field (req, "device_sn"), field (req, "device_name")}];
    const auto key = field (req, "key"), data = field (req, "data");

    // With an id the preset of that id changes; without one the name decides (a new name adds one).
    Preset* target = nullptr;
    for (auto& p : bucket)
        if (req.has_param ("id") ? std::to_string (p.id) == field (req, "id") : p.key == key)
            target = &p;
    if (target == nullptr && req.has_param ("id"))
        return reply (res, 404, message (notFound));
    if (target == nullptr)
    {
        bucket.push_back ({nextPresetId++, key, data});
        // target is set only after push_back, so a reallocation cannot leave it pointing into
        // freed storage.
        target = &bucket.back();
    }
    target->key = key;
    target->data = data;
    reply (res, 200, "{\"data\":" + presetJson (*target) + "}");
}

void AccountService::deletePreset (const httplib::Request& req, httplib::Response& res)
{
    std::lock_guard<std::mutex> guard (lock);
    const auto* user = userOfToken (field (req, "token"));
    if (user == nullptr)
        return reply (res, 401, message (unauthenticated));
    auto& bucket = presets[{user->name, field (req, "device_sn"), field (req, "device_name")}];
    for (auto p = bucket.begin(); p != bucket.end(); ++p)
        if (req.has_param ("id") ? std::to_string (p->id) == field (req, "id") : p->key == field (req, "key"))
        {
            // Only the first match is removed, and the return right after the erase keeps the
            // invalidated iterator from being used.
            bucket.erase (p);
            return reply (res, 200, deletedReply);
        }
    reply (res, 404, message (notFound));
}
