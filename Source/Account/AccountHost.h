#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class AccountClient;

// What the account window needs of the frame: the account client, the last step of a sign-in, the
// chosen model and language, and a home for its dialog.
class AccountHost
{
public:
    virtual ~AccountHost() = default;

    virtual AccountClient& client() = 0;
    // Called once the service has answered a sign-in: the session before it ends at once. Fetches the cloud
    // presets for the new token, then keeps the session; `done` gets true once signed in, false when the list
    // came back as an error page. Not called once the frame is gone or a later sign-in has been answered.
    virtual void completeSignIn (const juce::String& login, const juce::String& token,
                                 std::function<void (bool)> done) = 0;
    virtual int selectedModelId() const = 0;
    virtual bool isChinese() const = 0;
    // Gives the dialog the frame's look; a change of model closes it with the frame's other dialogs.
    virtual void adoptDialog (juce::DialogWindow& dialog) = 0;
};
