#include "sim/WavePipe.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/Assert.h"
#include "sim/WaveActionConstants.h"

// The vector helpers below pass 32-byte vectors by value; they are local to
// this file and inlined, so no call crosses the ABI the warning is about.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kst {

namespace {

// Eight floats of a node loop as one value: GCC's generic vectors, one AVX
// register or two SSE registers, whichever the target has. Arithmetic on them
// is lane by lane with the IEEE rounding of the scalar operation.
using Floats = float __attribute__((vector_size(32)));
using Ints = std::int32_t __attribute__((vector_size(32)));  // bit patterns and lane masks
static_assert(sizeof(Floats) == sizeof(float) * 8);

Floats Load(const float* p) {
    Floats v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
void Store(float* p, Floats v) { std::memcpy(p, &v, sizeof v); }
Ints Bits(Floats x) { return std::bit_cast<Ints>(x); }
Floats FromBits(Ints x) { return std::bit_cast<Floats>(x); }

// All ones in the lanes where x is not zero (of either sign), else 0.
Ints NonZeroMask(Floats x) { return (Bits(x) & 0x7fffffff) != 0; }

// a in the lanes where the mask is set, b elsewhere (exactly the value a
// conditional would give).
Floats Select(Ints mask, Floats a, Floats b) {
    return FromBits((Bits(a) & mask) | (Bits(b) & ~mask));
}

Floats Abs(Floats x) { return FromBits(Bits(x) & 0x7fffffff); }
// copysign(1, x) lane by lane.
Floats SignOf(Floats x) {
    return FromBits((Bits(x) & static_cast<std::int32_t>(0x80000000u)) | 0x3f800000);
}

}  // namespace

// The node loops are built twice, for the baseline x86-64 SSE target and for
// AVX2, and the loader picks the one the processor runs. Every operation is
// still a single IEEE rounding (no contraction, no fast-math), so both give
// the same results; the wider registers halve the loop trips.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define KST_NODE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define KST_NODE_LOOP
#endif

int CWavePipe::NodeCount(float fLengthMm, float fMeshMm, float fT1, float fT2) {
    const float n = std::sqrt(fT1 / fT2) * fLengthMm / fMeshMm + 0.5f;
    const int nodes = std::isfinite(n) ? static_cast<int>(n) : 0;
    return std::max(nodes, wave::kMinPipeNodes);
}

void CWavePipe::Allocate(int nNodes, float fLengthM) {
    KST_ASSERT(nNodes >= wave::kMinPipeNodes);
    m_nNodes = nNodes;
    m_fDx = fLengthM / static_cast<float>(nNodes - 1);
    // Node 0, nodes 1..n, and the padding that rounded loops read past n.
    const auto size = static_cast<std::size_t>(Rounded(nNodes) + kVector + 2);
    m_afLambda.assign(size, 0.0f);
    m_afBeta.assign(size, 0.0f);
    std::fill(m_afLambda.begin(), m_afLambda.begin() + nNodes + 1, 1.0f);
    std::fill(m_afBeta.begin(), m_afBeta.begin() + nNodes + 1, 1.0f);
    m_afScratchLambda = m_afLambda;
    m_afScratchBeta = m_afBeta;
    m_afArea.assign(size, 0.0f);
    m_afDiff.assign(size, 0.0f);
    m_afDiffRatio.assign(size, 0.0f);
    m_afInvMeanDia.assign(size, 0.0f);
    m_bSpeedKnown = false;
}

void CWavePipe::Free() {
    m_nNodes = 0;
    m_fDx = 0.0f;
    m_afLambda.clear();
    m_afBeta.clear();
    m_afScratchLambda.clear();
    m_afScratchBeta.clear();
    m_afArea.clear();
    m_afDiff.clear();
    m_afDiffRatio.clear();
    m_afInvMeanDia.clear();
    m_bSpeedKnown = false;
}

void CWavePipe::SetTaperAreas(int i0, int i1, float fD0, float fD1) {
    KST_ASSERT(i0 >= 1 && i1 <= m_nNodes && i0 < i1);
    for (int i = i0; i <= i1; ++i) {
        const float d =
            fD0 + static_cast<float>(i - i0) * (fD1 - fD0) / static_cast<float>(i1 - i0);
        m_afArea[static_cast<std::size_t>(i)] = 0.7854f * d * d;
    }
    for (int i = i0; i < i1; ++i) {
        const auto k = static_cast<std::size_t>(i);
        m_afDiff[k] = m_afArea[k + 1] - m_afArea[k];
    }
    for (int i = 1; i < m_nNodes; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (!(m_afArea[k] > 0.0f && m_afArea[k + 1] > 0.0f)) continue;  // not yet set
        m_afDiffRatio[k] = m_afDiff[k] / m_afArea[k];
        const float dMean = (std::sqrt(4.0f * m_afArea[k] / 3.1415927f) +
                             std::sqrt(4.0f * m_afArea[k + 1] / 3.1415927f)) *
                            0.5f;
        m_afInvMeanDia[k] = 1.0f / dMean;
    }
}

void CWavePipe::ScanSpeeds(float& fLargest, std::uint32_t& nNonFinite) const {
    std::uint32_t sonic = 0;
    ScanNodes(fLargest, nNonFinite, sonic);
}

KST_NODE_LOOP void CWavePipe::ScanNodes(float& fLargest, std::uint32_t& nNonFinite,
                                        std::uint32_t& nSonic) const {
    // For non-negative floats the integer order of the bit patterns is the
    // numeric order, so the maximum, the non-finite test and the sonic test
    // (s > 0 and 5 |l - b| >= s) are integer reductions, a vector at a time.
    const float* lam = m_afLambda.data();
    const float* bet = m_afBeta.data();
    Ints largest = {};
    Ints nonFinite = {};
    Ints sonic = {};
    const int end = 1 + Rounded(m_nNodes);
    for (int i = 1; i < end; i += kVector) {
        const Floats l = Load(lam + i), b = Load(bet + i);
        const Floats s = l + b;
        const Floats d5 = 5.0f * Abs(l - b);
        const Ints sb = Bits(s), db = Bits(d5);
        sonic |= (sb > 0) & (db >= sb);
        const Ints den = Bits(s + d5);
        largest = largest > den ? largest : den;
        nonFinite |= (den & 0x7f800000) == 0x7f800000;
    }
    std::int32_t top = 0;
    std::uint32_t anyNonFinite = 0, anySonic = 0;
    for (int k = 0; k < kVector; ++k) {
        top = std::max(top, largest[k]);
        anyNonFinite |= static_cast<std::uint32_t>(nonFinite[k]);
        anySonic |= static_cast<std::uint32_t>(sonic[k]);
    }
    fLargest = std::bit_cast<float>(top);
    nNonFinite = anyNonFinite;
    nSonic = anySonic;
}

bool CWavePipe::LimitStep(float& fZ) const {
    // Z = min over nodes of 2 / den, taken as 2 / max den.
    float largest = m_fLargestSpeed;
    std::uint32_t nonFinite = m_nNonFinite;
    if (!m_bSpeedKnown) ScanSpeeds(largest, nonFinite);
    if (nonFinite != 0u || !(largest > 0.0f)) return false;
    fZ = std::min(fZ, 2.0f / largest);
    return true;
}

float CWavePipe::PressureRatio(int i) const {
    const float a = SoundRatio(i);
    const float a2 = a * a;
    return a2 * a2 * a2 * a;
}

KST_NODE_LOOP void CWavePipe::InteriorStep(int nFirst, int nLast, float fZ, float fMeshMm) {
    const float z = fZ;
    const float z2 = 2.0f * z, z3 = 3.0f * z;
    const float friction = fMeshMm * 8e-6f * 0.2f;
    m_bSpeedKnown = false;
    const float* lam = m_afLambda.data();
    const float* bet = m_afBeta.data();
    float* outLambda = m_afScratchLambda.data();
    float* outBeta = m_afScratchBeta.data();
    const float* diffRatio = m_afDiffRatio.data();
    const float* invDia = m_afInvMeanDia.data();
    // A vector of cells at a time, branch-free: the selects are bit blends,
    // exactly the value a conditional would give. The cell count is rounded
    // up to whole vectors and the cells past the last are dropped.
    const int end = nFirst + Rounded(nLast - nFirst);
    for (int i = nFirst; i < end; i += kVector) {
        const Floats li = Load(lam + i), bi = Load(bet + i);
        const Floats l1 = Load(lam + i + 1), b1 = Load(bet + i + 1);
        // Feet of the characteristics by linear interpolation in the cell:
        // 2Z bi l1 - 2Z b1 li and 3Z bi l1 - 3Z b1 li share the cross product.
        const Floats cross = bi * l1 - b1 * li;
        const Floats cross2 = z2 * cross;
        const Floats cross3 = z3 * cross;
        const Floats invUl = 1.0f / (1.0f + z * (3.0f * (l1 - li) - 2.0f * (b1 - bi)));
        const Floats lstar = (l1 + cross2) * invUl;
        const Floats wl = lstar - (b1 + cross3) * invUl;
        const Floats ub = 1.0f + z * (3.0f * (bi - b1) - 2.0f * (li - l1));
        const Ints ubOk = NonZeroMask(ub);
        const Floats one = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
        const Floats invUb = 1.0f / Select(ubOk, ub, one);
        const Floats bstarMoving = (bi + cross2) * invUb;
        const Floats bstar = Select(ubOk, bstarMoving, bi);
        const Floats wb = Select(ubOk, (cross3 + li) * invUb - bstarMoving, li - bi);
        // Area-change and wall-friction sources at node i; each applies only
        // where its own characteristic moved (which implies the gas moves).
        const Floats u = 2.5f * (li - bi) + 1e-13f;
        const Floats a = (li + bi) * 0.5f;
        const Floats d = -0.2f * u * a * Load(diffRatio + i);
        const Floats e = u * u * friction * Load(invDia + i) * SignOf(u);
        const Floats f = 0.4f * u / a;
        const Floats zero = {};
        const Floats dl = Select(NonZeroMask(wl), z * (d - (1.0f - f) * e), zero);
        const Floats db = Select(NonZeroMask(wb), z * (d + (1.0f + f) * e), zero);
        Store(outLambda + i + 1, lstar + dl);
        Store(outBeta + i, bstar + db);
    }
    // What the step does not renew keeps its value: lambda up to the first
    // node, beta before it and from the last node on, everything past the
    // last node; the padding is cleared again. Then the new arrays take over.
    // The whole pipe (first node 1, last node n) is the usual case and
    // leaves only the two ends and node 0.
    const int n = m_nNodes;
    if (nFirst == 1 && nLast == n) {
        outLambda[0] = lam[0];
        outLambda[1] = lam[1];
        outBeta[0] = bet[0];
        outBeta[n] = bet[n];
    } else {
        for (int i = 0; i <= nFirst; ++i) outLambda[i] = lam[i];
        for (int i = 0; i < nFirst; ++i) outBeta[i] = bet[i];
        outBeta[nLast] = bet[nLast];
        for (int i = nLast + 1; i <= n; ++i) {
            outLambda[i] = lam[i];
            outBeta[i] = bet[i];
        }
    }
    // The cells past the last node wrote less than a vector past it (the
    // arrays hold one whole vector there).
    const Floats zero = {};
    Store(outLambda + n + 1, zero);
    Store(outBeta + n + 1, zero);
    m_afLambda.swap(m_afScratchLambda);
    m_afBeta.swap(m_afScratchBeta);
}

void CWavePipe::EntropyLimit(int nFirst, int nLast, float fK1, float fK2) {
    // Most steps have no sonic node: find out first, over the whole pipe and
    // in the same pass as the largest characteristic speed the next time
    // step needs; the limiter itself keeps to first..last-1.
    std::uint32_t any = 0;
    ScanNodes(m_fLargestSpeed, m_nNonFinite, any);
    m_bSpeedKnown = true;
    if (any == 0u) return;
    for (int i = nFirst; i < nLast; ++i) {
        float& l = m_afLambda[static_cast<std::size_t>(i)];
        float& b = m_afBeta[static_cast<std::size_t>(i)];
        const float s = l + b;
        const float d5 = 5.0f * std::fabs(l - b);
        if (!(s > 0.0f && d5 >= s)) continue;  // subsonic: M = 5 |l - b| / s < 1
        const float m = d5 / s;
        const float m2 = m * m;
        const float c = s * std::pow((7.0f * m2 - 1.0f) / fK2, 1.0f / 7.0f) * 0.1f;
        const float mp = std::sqrt((m2 + fK1) / (7.0f * m2 - 1.0f));
        if (l >= b) {
            l = c * (5.0f + mp);
            b = c * (5.0f - mp);
        } else {
            b = c * (5.0f + mp);
            l = c * (5.0f - mp);
        }
    }
    ScanSpeeds(m_fLargestSpeed, m_nNonFinite);
}

}  // namespace kst
