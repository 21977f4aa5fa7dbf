#pragma once
// The compressor indicators of a run: where the operating points of the
// boosted RPM points lay on the compressor's map (see
// CSupercharger::Compute for the rules). A run without forced induction, or
// whose compressor has no map, is all normal.

namespace kst {

struct CompressorState {
    int nSurge = 0;       // 0 clear, 1 near the surge edge, 2 in surge
    bool bChoke = false;  // at or beyond the choke edge
    int nOverspeed = 0;   // 0 clear, 1 near the top speed line, 2 above it

    bool IsNormal() const { return nSurge == 0 && !bChoke && nOverspeed == 0; }
    // A run shows the worst of its points.
    void Include(const CompressorState& point) {
        if (point.nSurge > nSurge) nSurge = point.nSurge;
        bChoke = bChoke || point.bChoke;
        if (point.nOverspeed > nOverspeed) nOverspeed = point.nOverspeed;
    }
    bool operator==(const CompressorState&) const = default;
};

}  // namespace kst
