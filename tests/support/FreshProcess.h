#pragma once
// The process's statics put back as a fresh process has them, so that a test binary can run all its
// cases in one process, in any order, as well as one case per process: the engine and its clocks, the
// app's module table and lifecycle events, the singletons, the timers and routines, the random draws,
// the installed host and the settings that tests change.
namespace testsupport {

// Takes the fresh process's values of the settings; the first call counts. Called before the first
// test.
void NoteFreshProcess();

// Tears down what a test left and puts every static back as NoteFreshProcess found it.
void ResetProcess();

// Runs `run` as a launch of a process of its own would run: from a fresh process's statics, put back
// again afterwards. For tests of what a later launch reads back from what an earlier one left on disk.
// No world may be alive around the call.
template <class F>
auto AsFreshProcess(F&& run) {
    ResetProcess();
    auto result = run();
    ResetProcess();
    return result;
}

}  // namespace testsupport
