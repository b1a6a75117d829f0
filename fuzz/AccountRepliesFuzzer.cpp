// libFuzzer entry for the account service's replies: any bytes are read without a fault, and what the
// readers give stays within their promises.

#include "Account/Model/AccountReplies.h"
#include "public/utils/BoundedJson.h"
#include "public/utils/StrictUtf8.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = BoundedJson::textOf (data, size);
    if (!text.has_value())
        return 0;
    const auto& body = *text;

    // The grammar check only lets through what the framework's parser reads.
    juce::var parsed;
    if (BoundedJson::isAcceptable (body) && juce::JSON::parse (body, parsed).failed())
        std::abort();

    using namespace AccountReplies;
    bool consistent = parseSignIn (body).message.length() <= maxMessageLength;
    for (const auto& outcome : {parseCodeRequest (body), parseRegistration (body), parsePasswordReset (body)})
        consistent = consistent && outcome.message.length() <= maxMessageLength;
    parseRefresh (body);
    parseSave (body);
    parseDelete (body);
    isHtmlPage (body);
    // Every name listed is whole characters, none of them a control character.
    if (const auto list = parsePresetList (body))
        for (auto& preset : *list)
            consistent = consistent && preset.id > 0 &&
                         StrictUtf8::isValid (preset.key.toRawUTF8(), preset.key.getNumBytesAsUTF8(), false);
    if (!consistent)
        std::abort();
    return 0;
}
