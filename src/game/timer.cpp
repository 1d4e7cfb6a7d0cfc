/*
 * Shows the time since OnStart on a label, worked out afresh from the clock each update, so
 * rounding errors do not add up.
 */
#include "game/timer.h"

#include <cmath>
#include <fmt/compile.h>
#include <fmt/format.h>

#include "platform/engine/time.h"
#include "platform/ui/text.h"

void Timer::OnStart() { starttime = static_cast<float>(Platform::Time::time()); }

void Timer::OnUpdate() {
    timecount = static_cast<float>(Platform::Time::time()) - starttime;
    minutes = static_cast<int>(std::floor(timecount / 60));
    seconds = static_cast<int>(std::floor(std::fmod(timecount, 60.0f)));
    // Hundredths within the second: 75.5 seconds reads 01 : 15 : 50.
    fraction = static_cast<int>(std::floor(std::fmod(timecount * 100, 100.0f)));
    if (timerLabel) timerLabel->SetText(fmt::format(FMT_COMPILE("{:02} : {:02} : {:02}"), minutes, seconds, fraction));
}
