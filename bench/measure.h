#pragma once

// The CPU time the whole process has used so far, in seconds.
double processCpuSeconds();

// Runs the event loop for a second to let the window settle, then for the given seconds, and
// returns the CPU time the whole process used in those seconds.
double cpuSecondsOver(double seconds);
