#pragma once
// Where a frame's time goes, pass by pass: with TORVIK_PASS_TIMES set, each mark waits for the
// driver to finish (glFinish) and adds the time since the previous mark to the pass named.
// Off (the default) a mark costs one branch. Waiting after each pass serialises a threaded
// driver, so the times add up to more than a frame without them.
#include <map>
#include <string>

namespace Platform::PassTimer {

bool On();
// Ends the pass that ran since the last mark (or Start) and names it.
void Mark(const char* pass);
void Start();
// Milliseconds per pass, by name, summed over the frames since the last Reset (the caller counts the frames).
const std::map<std::string, double>& Totals();
void Reset();

}  // namespace Platform::PassTimer
