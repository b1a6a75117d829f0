#pragma once

// Every framework assertion (jassert) is a failure. The hook takes the framework's log: an assertion on
// the test's own thread fails the running test at once; one on another thread during a test fails that
// test when it ends; one outside any test (before main too) fails the program. Other log lines pass
// through.
namespace AssertionHook
{
// The hook takes the framework's log before any static object is made (an assertion before main fails
// the program). This follows the tests; call once, right after InitGoogleTest.
void install();

// Fails the running test if something else took the framework's log, and gives it back to the hook,
// so no later assertion goes unnoticed. The hook does this itself as each test ends.
void failIfSwitchedOff();

// Fails the running test once for each assertion another thread hit during it. The hook does this
// itself as each test ends.
void failForOtherThreads();

// Whether any assertion came outside a test so far.
bool assertedOutsideTests();

// From here on, while the program ends after main (the leak detector asserts then), an assertion ends
// the program with a failure at once.
void mainReturns();
} // namespace AssertionHook
