#pragma once

#include <juce_core/juce_core.h>

// One request to the account service: path, method, form fields in the order they are sent, extra
// header lines and the time-out. The transport (AccountClient) adds the service's address.
struct AccountRequest
{
    juce::String path;
    bool post = true;
    juce::StringArray names, values;
    juce::String extraHeaders;
    int timeoutMs = 30000;

    AccountRequest& field (const juce::String& name, const juce::String& value);
    juce::String valueOf (const juce::String& name) const;
    // Sent with this session's token (as a field, or as the refresh's bearer).
    bool carriesToken (const juce::String& token) const;
};

namespace AccountRequests
{
constexpr int shortTimeoutMs = 5000, defaultTimeoutMs = 30000;
// Sent as the device serial while the controller has not reported one.
extern const char* const unknownSerial;

AccountRequest passwordSignIn (const juce::String& login, const juce::String& password);
AccountRequest codeSignIn (const juce::String& login, const juce::String& code);
// The code for a new account (forRegistration) or for a sign-in or password reset.
AccountRequest verificationCode (const juce::String& address, bool forRegistration);
AccountRequest registration (const juce::String& name, const juce::String& address, const juce::String& password,
                             const juce::String& code);
AccountRequest passwordReset (const juce::String& address, const juce::String& password, const juce::String& code);
AccountRequest tokenRefresh (const juce::String& token);

AccountRequest presetList (const juce::String& serial, const juce::String& model, const juce::String& token);
// A new preset (id 0) or a change of the preset with that id (name, values or both).
AccountRequest presetSave (const juce::String& serial, const juce::String& model, int id, const juce::String& key,
                           const juce::String& token, const juce::String& data);
AccountRequest presetDelete (const juce::String& serial, const juce::String& model, int id, const juce::String& key,
                             const juce::String& token);

// A phone number or e-mail address: an address with "@" goes as "email", any other as "phone".
bool isEmailAddress (const juce::String& address);
// An e-mail address the service can send a code to.
bool isWellFormedEmail (const juce::String& address);

// Where requests may go: https anywhere, plain http only to this machine (tests).
bool isAllowedServiceAddress (const juce::URL& base);
} // namespace AccountRequests
