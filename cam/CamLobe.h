#pragma once
// One lobe read from another cam program's file: its lift per cam degree and
// how the user wants it installed. A reader fills the lift table, the
// maximum, the texts and the installation defaults; the lobe-data import
// dialog fills the centreline, the events, the destination and the 10-point
// choice on OK.

#include <array>
#include <string>

namespace kst {

struct CamLobe {
    static constexpr int kPoints = 360;  // one value per cam degree
    static constexpr int kPeakIndex = 180;
    // in, the most lift a lobe can have: the upper limit of the valve-lift
    // records (a lobe lift beyond it could not become any valve's lift).
    static constexpr float kMaxLift = 1.5f;

    float maxLobeLift = 0.0f;           // in, largest value of the lift table
    float profileCenterline = 0.0f;     // deg, chosen in the dialog
    std::string name;                   // the dialog's list entry
    std::string description;            // the dialog's description box
    std::array<float, kPoints> lift{};  // in, lobe lift; the peak sits at kPeakIndex
    float baseCircle = 1.0f;            // in, diameter
    float lash = 0.03f;                 // in
    float rockerRatio = 1.5f;
    float openA = 0.0f;   // deg, seat-to-seat opening (IVO or EVO)
    float closeA = 0.0f;  // deg, seat-to-seat closing
    float openB = 0.0f;   // deg, opening at 0.050 in
    float closeB = 0.0f;  // deg, closing at 0.050 in
    // 0 intake of the low-speed cam, 1 its exhaust, 2 intake of the
    // high-speed cam, 3 its exhaust.
    int destination = 0;
    bool convertToTenPoint = false;  // use the events, not the measured profile

    bool IsIntakeDestination() const { return destination == 0 || destination == 2; }
    bool IsHighSpeedDestination() const { return destination == 2 || destination == 3; }
    // Maximum lift at the valve: lobe lift times rocker ratio less the lash.
    float MaxValveLift() const { return maxLobeLift * rockerRatio - lash; }

    // The table turned so that its first strictly largest value (scanning up
    // from index 0) lands at kPeakIndex; maxLobeLift becomes that value.
    void RotatePeakToCenter();
    // Whether every lift lies between the base circle (0) and kMaxLift.
    bool LiftsAreACamsLifts() const;
};

}  // namespace kst
