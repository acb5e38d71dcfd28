/*
 * Simulates a thermometer that sends its temperature as framed counts at a fixed period of its own
 * clock. advance moves the clock from reading to reading, letting evolve update the temperature
 * before each is sent through the link. The model picks the count size and frame layout.
 */
#include "sim/SimPyrlo.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
constexpr double PyrloStep = 0.015259; // degC per count
constexpr double PyrloTcStep = 0.25;
} // namespace

SimPyrlo::SimPyrlo(Model model, std::string serial)
    : link_(model == Model::Pyrlo ? "PYRLO" : "Pyrlo-Tc", std::move(serial)), model_(model) {}

void SimPyrlo::setReportPeriod(double seconds) {
    // The floor keeps nextReading_ moving forward, without which the loop in advance might never
    // end.
    period_ = std::max(seconds, 0.001);
}

std::int16_t SimPyrlo::rawFor(double celsius) const {
    const double counts = std::round(celsius / (model_ == Model::Pyrlo ? PyrloStep : PyrloTcStep));
    // Clamped before the cast, which is undefined out of range. 25 degC gives 1638 counts on Pyrlo
    // and 100 on the other model.
    return static_cast<std::int16_t>(std::clamp(counts, -32768.0, 32767.0));
}

void SimPyrlo::sendRaw(std::int16_t raw) {
    const auto r = static_cast<std::uint16_t>(raw);
    if (model_ == Model::Pyrlo) {
        // High byte first here, low byte first in the other layout.
        const std::uint8_t frame[3] = {0x80, static_cast<std::uint8_t>(r >> 8), static_cast<std::uint8_t>(r)};
        link_.sendFrame(frame, sizeof frame);
    } else {
        const std::uint8_t frame[5] = {0x81, static_cast<std::uint8_t>(status_),
                                       static_cast<std::uint8_t>(status_ >> 8), static_cast<std::uint8_t>(r),
                                       static_cast<std::uint8_t>(r >> 8)};
        link_.sendFrame(frame, sizeof frame);
    }
    ++readings_;
}

void SimPyrlo::sendReading() {
    sendRaw(rawFor(temperature_));
}

void SimPyrlo::evolve(double seconds) {
    if (cycling_) temperature_ += heating_ * seconds;
    // Exact relaxation over the step, so a long step never overshoots ambient.
    if (cooling_ > 0.0) temperature_ = ambient_ + (temperature_ - ambient_) * std::exp(-seconds / cooling_);
}

void SimPyrlo::advance(double seconds) {
    const double end = now_ + std::max(seconds, 0.0);
    while (nextReading_ <= end) {
        evolve(nextReading_ - now_);
        now_ = nextReading_;
        sendReading();
        nextReading_ += period_;
    }
    evolve(end - now_);
    now_ = end;
    // Runs last, so paced delivery can already send the readings queued above.
    link_.advance(seconds);
}
