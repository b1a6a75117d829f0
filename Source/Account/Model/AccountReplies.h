#pragma once

#include <juce_core/juce_core.h>

#include <optional>
#include <vector>

// One preset the user keeps in the account service for one controller.
struct CloudPreset
{
    int id = 0;
    juce::String key;  // the name
    juce::String data; // the preset value text
};

// The user's cloud presets of the connected controller, in the service's order.
using CloudPresetList = std::vector<CloudPreset>;

// Readers of the account service's replies. Every reply is untrusted: each is parsed as JSON and read by
// member name; anything of another shape reads as a refusal (or, for the list, as no list).
namespace AccountReplies
{
// The longest reply read; a longer one is cut there and so refused as malformed.
constexpr int maxReplyBytes = 1 << 20;
// The longest reason of a refusal shown; a longer one is cut and ends in "...".
constexpr int maxMessageLength = 300;

struct SignIn
{
    juce::String token;   // non-empty when accepted
    juce::String message; // the service's reason when refused ("" when the reply gave none)
};
SignIn parseSignIn (const juce::String& body);

struct Outcome
{
    bool accepted = false;
    juce::String message;
};
// A code request succeeds with the service's "sent" message only.
Outcome parseCodeRequest (const juce::String& body);
Outcome parseRegistration (const juce::String& body);
Outcome parsePasswordReset (const juce::String& body);
// The new access token, or "" when the refresh was refused.
juce::String parseRefresh (const juce::String& body);

// The longest token taken from the service.
constexpr int maxTokenLength = 4096;
// A token goes into a header line: only the characters a bearer token may hold (letters, digits,
// "-._~+/", then "=" padding at the end), and not empty.
bool isBearerToken (const juce::String& token);

// The presets, or nothing when the reply is not a list (an error page, an error object, cut short).
// Entries without a positive 32-bit id or without a clean text name and a value text are left out,
// each alone, and so is an entry whose id an earlier entry already has (a save would otherwise reach
// the wrong preset).
std::optional<CloudPresetList> parsePresetList (const juce::String& body);
bool parseSave (const juce::String& body);
bool parseDelete (const juce::String& body);

// The service's reason in a refusal ("message" or "msg"), cut to what an alert can show; "" when none.
juce::String refusalReason (const juce::String& body);

// The web server's own error page instead of the service's reply.
bool isHtmlPage (const juce::String& body);

} // namespace AccountReplies
