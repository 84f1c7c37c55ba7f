// The benchmark's parts; each prints its results with Report.
#pragma once

#include <string>

namespace bench {

// Compose-and-present time of one frame per page, window mode and change,
// in repaint ticks, each tick beside a bare present. samples frames per
// figure.
void RunFrameBench(int samples);

// Each animation's real length against the sum of its sleeps, with the
// sleep's own real cost as the reference, and those on the window's thread
// against the bare loop of their steps; rounds of each, more of the fades.
void RunAnimationBench(int rounds);

// The eight payload writes against CopyFileA of the same files and plain
// WriteFile calls from memory, in folder (made if missing), reps rounds.
void RunWriteBench(const std::string& folder, int reps);

// The wizard's flow in process from the press of "安装" to the finish button
// fully shown, and where its time went.
void RunFlowBench();

// Start-up and peak memory of the wizard exe, driven from outside, against
// an empty program and against the wizard without its payload.
void RunLaunchBench(const std::wstring& setup, const std::wstring& bare, const std::wstring& empty, int startups);

}  // namespace bench
