#pragma once
// Axis arithmetic shared by the chart windows: the rounded range and tick
// step an automatic axis takes, and the guard that keeps a drawn axis from
// having no span (a custom range whose ends are equal is accepted by the
// property sheet; the mapping divides by the span).

namespace kst {

struct AxisScale {
    double fMin = 0.0;
    double fMax = 1.0;
    double fStep = 0.2;  // distance between labelled ticks
};

// A range with ends on multiples of a 1, 2 or 5 step (about five steps)
// holding every value from fLow to fHigh. Equal ends are widened first;
// non-finite ends give 0 to 1.
AxisScale NiceScale(double fLow, double fHigh);
// The tick step the chart uses for a given range (about five steps).
double NiceStep(double fSpan);
// Ends in order with a span above zero: equal ends are moved apart by 5 %
// of their size (0.5 each way at zero), inverted ends are swapped.
void WidenZeroSpan(double& fMin, double& fMax);

}  // namespace kst
