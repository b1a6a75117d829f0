/*
 * Builds an AccountRequest for each service endpoint. `make` sets the path, method and time-out;
 * `field` appends a name and a value to parallel arrays and returns the request, so each builder
 * chains its fields in the order they are sent. Some builders also set header lines. The rest of
 * the namespace holds checks on addresses: how a login is labelled, whether an e-mail address is
 * well formed, and where requests may go.
 */
#include "AccountRequests.h"

#include "public/utils/ServiceAddress.h"

#include <regex>

AccountRequest& AccountRequest::field (const juce::String& name, const juce::String& value)
{
    // Both arrays grow together, so index i always pairs them. Duplicate names are kept, and
    // `valueOf` returns the first.
    names.add (name);
    values.add (value);
    return *this;
}

juce::String AccountRequest::valueOf (const juce::String& name) const
{
    const int index = names.indexOf (name);
    // A name that is absent reads as "".
    return index >= 0 ? values[index] : juce::String();
}

bool AccountRequest::carriesToken (const juce::String& token) const
{
    // An empty token never matches, so dropping by "" removes nothing. For example, token "abc"
    // matches a "token" field of "abc" or an "Authorization" field of "Bearer abc".
    return token.isNotEmpty() && (valueOf ("token") == token || valueOf ("Authorization") == "Bearer " + token);
}

namespace AccountRequests
{
const char* const unknownSerial = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";

namespace
{
const char* const appName = "KORVALIS Mapdeck";
const char* const codeHeader = "app-name:korvalis_mapdeck";

// Requests get the 30 s time-out unless the builder passes the short one.
AccountRequest make (const char* path, bool post, int timeoutMs = defaultTimeoutMs)
{
    AccountRequest r;
    r.path = path;
    r.post = post;
    r.timeoutMs = timeoutMs;
    return r;
}

const char* addressField (const juce::String& address)
{
    // Any "@" makes the address go as "email", even a malformed one; everything else goes as
    // "phone".
    return isEmailAddress (address) ? "email" : "phone";
}
} // namespace

AccountRequest passwordSignIn (const juce::String& login, const juce::String& password)
{
    return make ("/api/v2/auth/login", true)
        .field ("reg_type", appName)
        .field ("login", login)
        .field ("password", password);
}

AccountRequest codeSignIn (const juce::String& login, const juce::String& code)
{
    return make ("/api/v2/auth/login", true)
        .field ("reg_type", appName)
        .field ("login", login)
        .field ("verifiable_code", code);
}

AccountRequest verificationCode (const juce::String& address, bool forRegistration)
{
    // Code requests get the 5 s time-out and an extra header line.
    auto r = make (forRegistration ? "/api/v2/verifycodes/register" : "/api/v2/verifycodes", true, shortTimeoutMs)
                 .field (addressField (address), address);
    r.extraHeaders = codeHeader;
    return r;
}

AccountRequest registration (const juce::String& name, const juce::String& address, const juce::String& password,
                             const juce::String& code)
{
    return make ("/api/v2/users", true)
        .field (addressField (address), address)
        .field ("verifiable_code", code)
        .field ("password", password)
        .field ("reg_type", "KORVALIS Mapdeck CO")
        .field ("verifiable_type", isEmailAddress (address) ? "mail" : "sms")
        .field ("name", name);
}

AccountRequest passwordReset (const juce::String& address, const juce::String& password, const juce::String& code)
{
    return make ("/api/v2/user/retrieve-password", true)
        .field ("phone", address)
        .field ("password", password)
        .field ("verifiable_type", "sms")
        .field ("verifiable_code", code);
}

AccountRequest tokenRefresh (const juce::String& token)
{
    // The token is sent both as a field and as a header. The field is what lets `carriesToken`
    // find this request.
    auto r = make ("/api/v2/auth/refresh", true, shortTimeoutMs).field ("Authorization", "Bearer " + token);
    r.extraHeaders = "Authorization: Bearer " + token;
    return r;
}

AccountRequest presetList (const juce::String& serial, const juce::String& model, const juce::String& token)
{
    return make ("/api/v2/device/config", false)
        .field ("device_sn", serial)
        .field ("device_name", model)
        .field ("token", token);
}

AccountRequest presetSave (const juce::String& serial, const juce::String& model, int id, const juce::String& key,
                           const juce::String& token, const juce::String& data)
{
    auto r = make ("/api/v2/device/config", true).field ("device_sn", serial).field ("device_name", model);
    // For id 0 the "id" field is left out, so the service receives no id for a new preset.
    if (id > 0)
        r.field ("id", juce::String (id));
    return r.field ("key", key).field ("token", token).field ("data", data);
}

AccountRequest presetDelete (const juce::String& serial, const juce::String& model, int id, const juce::String& key,
                             const juce::String& token)
{
    // A delete goes with `post` false.
    return make ("/api/v2/device/config/delete", false)
        .field ("device_sn", serial)
        .field ("device_name", model)
        .field ("id", juce::String (id))
        .field ("key", key)
        .field ("token", token);
}

bool isEmailAddress (const juce::String& address)
{
    return address.containsChar ('@');
}

bool isWellFormedEmail (const juce::String& address)
{
    static const std::regex pattern (R"((\w+)(\.\w+)*@(\w+)(\.\w+)+)", std::regex::ECMAScript);
    const auto text = address.toStdString();
    // Bounded: the pattern backtracks, and an address is never this long.
    return text.size() <= 254 && std::regex_match (text, pattern);
}

bool isAllowedServiceAddress (const juce::URL& base)
{
    // The address without parameters is passed both as the address and as its only allowed root.
    const auto address = base.toString (false);
    return ServiceAddress::isAllowed (address, {address});
}
} // namespace AccountRequests
