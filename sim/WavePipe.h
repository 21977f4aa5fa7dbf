#pragma once
// One pipe of the wave-action model: a fixed mesh of n nodes (used from index
// 1 to n of arrays of n + 2 values) holding the Riemann variables lambda and
// beta (non-dimensional with the pipe's reference sound speed), the node
// areas and the area step to the next node. Solved by the mesh method of
// characteristics for homentropic flow (Benson, "The Thermodynamics and Gas
// Dynamics of Internal-Combustion Engines", vol. 1, ch. 8-9).

#include <cstdint>
#include <vector>

namespace kst {

class CWavePipe {
public:
    // Nodes of a pipe of fLengthMm at mesh spacing fMeshMm, scaled by
    // sqrt(T1 / T2) so that pipes at different reference temperatures share
    // Delta x / a_ref; never fewer than two.
    static int NodeCount(float fLengthMm, float fMeshMm, float fT1, float fT2);

    // Sizes the pipe (keeps capacity between RPM points), spacing
    // fLengthM / (n - 1), gas at rest at the reference state.
    void Allocate(int nNodes, float fLengthM);
    void Free();
    bool IsAllocated() const { return m_nNodes > 0; }

    // Diameters vary linearly with node index from fD0 at i0 to fD1 at i1 (m).
    void SetTaperAreas(int i0, int i1, float fD0, float fD1);

    // Lowers the Courant number limit Z to 2 / (lambda + beta + 5 |lambda - beta|)
    // over all nodes. Returns false when a node holds a non-finite state.
    // The largest characteristic speed found by the last EntropyLimit serves
    // when no node has changed since.
    bool LimitStep(float& fZ) const;

    // One interior step over nodes nFirst..nLast (Z this pipe's Courant number,
    // fMeshMm the nominal spacing that scales the wall friction). New lambda for
    // nodes first+1..last and new beta for first..last-1; the ends come from
    // the boundaries. The new values are built in the pipe's scratch arrays,
    // which then take the place of the old ones.
    void InteriorStep(int nFirst, int nLast, float fZ, float fMeshMm);

    // Replaces every node at Mach 1 or more (first..last-1) by a normal-shock
    // state with the accuracy level's limiter constants; notes the largest
    // characteristic speed of the pipe for the next LimitStep.
    void EntropyLimit(int nFirst, int nLast, float fK1, float fK2);

    int Nodes() const { return m_nNodes; }
    float Spacing() const { return m_fDx; }  // m
    float& Lambda(int i) {
        m_bSpeedKnown = false;
        return m_afLambda[static_cast<std::size_t>(i)];
    }
    float& Beta(int i) {
        m_bSpeedKnown = false;
        return m_afBeta[static_cast<std::size_t>(i)];
    }
    float Lambda(int i) const { return m_afLambda[static_cast<std::size_t>(i)]; }
    float Beta(int i) const { return m_afBeta[static_cast<std::size_t>(i)]; }
    float Area(int i) const { return m_afArea[static_cast<std::size_t>(i)]; }  // m^2
    float AreaStep(int i) const { return m_afDiff[static_cast<std::size_t>(i)]; }
    float SoundRatio(int i) const { return (Lambda(i) + Beta(i)) * 0.5f; }
    float Velocity(int i) const { return 2.5f * (Lambda(i) - Beta(i)); }
    float PressureRatio(int i) const;  // p / 101325

private:
    // Loops over the nodes run whole vectors: their counts are rounded up to
    // kVector and the arrays padded past node n with lambda = beta = 0, which
    // no reduction notices (a zero speed, never sonic); what the interior
    // step computes there is thrown away.
    static constexpr int kVector = 8;  // floats in an AVX register, two SSE registers
    static int Rounded(int n) { return (n + kVector - 1) / kVector * kVector; }
    // Largest lambda + beta + 5 |lambda - beta| over 1..n; nNonFinite nonzero
    // flags a non-finite node.
    void ScanSpeeds(float& fLargest, std::uint32_t& nNonFinite) const;
    // The same, and nSonic nonzero when a node is at Mach 1 or more.
    void ScanNodes(float& fLargest, std::uint32_t& nNonFinite, std::uint32_t& nSonic) const;

    int m_nNodes = 0;
    float m_fDx = 0.0f;  // m
    std::vector<float> m_afLambda;
    std::vector<float> m_afBeta;
    std::vector<float> m_afScratchLambda;
    std::vector<float> m_afScratchBeta;
    std::vector<float> m_afArea;  // m^2
    std::vector<float> m_afDiff;  // m^2, area(i + 1) - area(i)
    // Per cell, fixed once the areas are set: area step over area, and the
    // reciprocal of the cell's mean diameter (1/m) for the wall friction.
    std::vector<float> m_afDiffRatio;
    std::vector<float> m_afInvMeanDia;
    // The speed scan of the last EntropyLimit, valid until a node changes.
    bool m_bSpeedKnown = false;
    float m_fLargestSpeed = 0.0f;
    std::uint32_t m_nNonFinite = 0;
};

}  // namespace kst
