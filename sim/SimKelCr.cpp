/*
 * Plays the control box on its own clock: button changes from press, release, setHeld or the
 * script become reports on the link, and the program's output frames become lamp states. The link
 * is read only when a lamp or counter getter asks, so history_ grows then and not in advance.
 */
#include "sim/SimKelCr.h"

#include <algorithm>
#include <utility>

namespace {
constexpr std::uint8_t InputReport = 0xF1;
constexpr std::uint8_t SetOutputs = 0x01;
constexpr std::uint8_t LampBits = 0x0F; // four lamps
} // namespace

SimKelCr::SimKelCr(std::string serial) : link_("KEL-CR", std::move(serial)) {}

// With nothing held the second byte is 0xFF; button 0 alone gives 0xFE.
void SimKelCr::report() {
    // Pressed buttons pull their line low.
    const std::uint8_t frame[2] = {InputReport, static_cast<std::uint8_t>(~held_)};
    link_.sendFrame(frame, sizeof frame);
    lastReport_ = now_;
    ++reports_;
}

void SimKelCr::press(int input) {
    setHeld(static_cast<std::uint8_t>(held_ | 1u << (input & 7)));
}

void SimKelCr::release(int input) {
    setHeld(static_cast<std::uint8_t>(held_ & ~(1u << (input & 7))));
}

void SimKelCr::setHeld(std::uint8_t held) {
    if (held == held_) return;
    held_ = held;
    report();
}

void SimKelCr::setScript(std::vector<Step> steps) {
    // Stable, so of two steps at the same time the later one in the list has the last word.
    std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    script_ = std::move(steps);
    next_ = 0;
}

void SimKelCr::setReportPeriod(double seconds) {
    period_ = seconds > 0.0 ? std::max(seconds, 1e-4) : 0.0;
}

void SimKelCr::advance(double seconds) {
    const double end = now_ + std::max(seconds, 0.0);
    for (;;) {
        // end + 1.0 stands for no event, as it lies past the end test below.
        const double step = next_ < script_.size() ? script_[next_].at : end + 1.0;
        const double repeat = period_ > 0.0 ? lastReport_ + period_ : end + 1.0;
        const double t = std::min(step, repeat);
        if (t > end) break;
        // A step or repeat already overdue happens now; the clock never runs back.
        now_ = std::max(now_, t);
        if (t == step) {
            const std::uint8_t held = script_[next_++].held;
            if (held != held_) {
                held_ = held;
                report();
                // The report moved lastReport_, so a repeat due at this same instant is not sent
                // twice.
                continue;
            }
        }
        if (t == repeat) report();
    }
    now_ = end;
    link_.advance(seconds);
}

void SimKelCr::readProgram() {
    for (const auto& p : link_.takePayloads()) {
        if (p.size() < 3 || p[0] != SetOutputs) {
            ++unknown_;
            continue;
        }
        // Only masked lamps change: from 0101, value 0010 with mask 0011 gives 0110.
        const std::uint8_t change = p[2] & LampBits;
        lamps_ = static_cast<std::uint8_t>((lamps_ & ~change) | (p[1] & change));
        history_.push_back(lamps_);
    }
}

std::uint8_t SimKelCr::lamps() {
    readProgram();
    return lamps_;
}

std::vector<std::uint8_t> SimKelCr::lampHistory() {
    readProgram();
    return history_;
}

std::size_t SimKelCr::unknownFrames() {
    readProgram();
    return unknown_;
}
