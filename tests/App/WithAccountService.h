#pragma once

#include "Account/AccountClient.h"
#include "AccountService.h"

// A live fixture with the account service on this machine and one registered user, "ann". The
// controllers go first at the end, so nothing is still talking to the service when it lets its held
// replies go.
template <typename Fixture> class WithAccountService : public Fixture
{
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        ASSERT_TRUE (http.start());
        AccountClient::setConfiguredAddressForTesting (juce::URL (http.getBaseUrl()));
        service.addUser ("ann", "ann@example.com", "secret");
    }

    void TearDown() override
    {
        unplugControllers();
        http.releaseHeldReplies();
        Fixture::TearDown();
        AccountClient::setConfiguredAddressForTesting ({});
    }

    virtual void unplugControllers() = 0;

    LocalHttpService http;
    AccountService service{http};
};
