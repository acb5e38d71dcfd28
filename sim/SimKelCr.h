#pragma once
// The external control box from its own side: eight push buttons reported active low in an F1 frame whenever
// they change (and, when asked, again at a fixed period), and four lamps switched by the program's 01 frames.
// Buttons follow a script on the box's clock or are pressed by hand; every lamp state is recorded.

#include "sim/SimLink.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class SimKelCr {
public:
    struct Step {
        double at;         // s on the box's clock
        std::uint8_t held; // buttons held from then on, bit i = input i
    };

    explicit SimKelCr(std::string serial = "CR0001");

    SimLink& link() { return link_; }
    void plug() { link_.plug(); }
    void unplug() { link_.unplug(); }

    // Reports the buttons held now, as the box does when it is opened.
    void sendState() { report(); }
    // By hand; each change is reported at once.
    void press(int input);
    void release(int input);
    void setHeld(std::uint8_t held);
    std::uint8_t held() const { return held_; }

    // Replaces the script; steps run in time order as the clock passes them.
    void setScript(std::vector<Step> steps);
    // Repeats the present state every period even without a change (0: changes only, the default; at
    // least 0.1 ms otherwise).
    void setReportPeriod(double seconds);
    // Moves the box's clock on: script steps and periodic reports due by then are sent, in time order.
    void advance(double seconds);
    double now() const { return now_; }
    std::size_t reportsSent() const { return reports_; }

    // Lamps as the program last set them (bit i = output i lit), after reading what it wrote.
    std::uint8_t lamps();
    // The lamp state after each output frame, oldest first.
    std::vector<std::uint8_t> lampHistory();
    // Frames from the program that were not output frames.
    std::size_t unknownFrames();

private:
    void report();
    void readProgram();

    SimLink link_;
    std::uint8_t held_ = 0;
    double now_ = 0.0;
    double period_ = 0.0;
    double lastReport_ = 0.0;
    std::vector<Step> script_;
    std::size_t next_ = 0;
    std::size_t reports_ = 0;
    std::uint8_t lamps_ = 0;
    std::vector<std::uint8_t> history_;
    std::size_t unknown_ = 0;
};
