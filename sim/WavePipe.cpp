#include "sim/WavePipe.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "base/Assert.h"
#include "sim/WaveActionConstants.h"

// The 32-byte vector helpers are local to this file and always inlined, so
// no call crosses the ABI the warning is about.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace kst {

namespace {

// The node loops work on GCC's generic vectors: four floats (one SSE
// register, the baseline x86-64 target) or eight (one AVX register, where the
// processor has AVX2). Arithmetic on them is lane by lane with the IEEE
// rounding of the scalar operation, and no contraction, so both widths give
// the same numbers as a scalar loop would.
using Floats4 = float __attribute__((vector_size(16)));
using Ints4 = std::int32_t __attribute__((vector_size(16)));  // bit patterns and lane masks
using Floats8 = float __attribute__((vector_size(32)));
using Ints8 = std::int32_t __attribute__((vector_size(32)));

template <class F>
[[gnu::always_inline]] inline F Load(const float* p) {
    F v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
template <class F>
[[gnu::always_inline]] inline void Store(float* p, F v) {
    std::memcpy(p, &v, sizeof v);
}

template <class F, class I>
struct Lanes {
    static constexpr int kWidth = static_cast<int>(sizeof(F) / sizeof(float));
    // A cast between vector types of one size reinterprets the bits (GCC's
    // vector extension); std::bit_cast of these types trips the undefined-
    // behaviour sanitizer's null check in GCC 12.
    [[gnu::always_inline]] static I Bits(F x) { return (I)x; }
    [[gnu::always_inline]] static F FromBits(I x) { return (F)x; }
    // All ones in the lanes where x is not zero (of either sign), else 0.
    // (A float compare: a NaN is not zero either.)
    [[gnu::always_inline]] static I NonZeroMask(F x) { return x != 0.0f; }
    // a in the lanes where the mask is set, b elsewhere (exactly the value a
    // conditional would give).
    [[gnu::always_inline]] static F Select(I mask, F a, F b) { return mask ? a : b; }
    [[gnu::always_inline]] static F Abs(F x) { return FromBits(Bits(x) & 0x7fffffff); }
    // copysign(1, x) lane by lane.
    [[gnu::always_inline]] static F SignOf(F x) {
        return FromBits((Bits(x) & static_cast<std::int32_t>(0x80000000u)) | 0x3f800000);
    }
};

struct ScanResult {
    std::int32_t nLargest = 0;  // bit pattern of the largest speed
    std::uint32_t nNonFinite = 0;
    std::uint32_t nSonic = 0;
};

// Nodes 1 .. end - 1 (end - 1 a multiple of the width): for non-negative
// floats the integer order of the bit patterns is the numeric order, so the
// maximum, the non-finite test and the sonic test (s > 0 and 5 |l - b| >= s)
// are integer reductions, a vector at a time.
template <class F, class I>
[[gnu::always_inline]] inline ScanResult ScanKernel(const float* lam, const float* bet, int end) {
    using L = Lanes<F, I>;
    I largest = {};
    I nonFinite = {};
    I sonic = {};
    for (int i = 1; i < end; i += L::kWidth) {
        const F l = Load<F>(lam + i), b = Load<F>(bet + i);
        const F s = l + b;
        const F d5 = 5.0f * L::Abs(l - b);
        const I sb = L::Bits(s), db = L::Bits(d5);
        sonic |= (sb > 0) & (db >= sb);
        const I den = L::Bits(s + d5);
        largest = largest > den ? largest : den;
        nonFinite |= (den & 0x7f800000) == 0x7f800000;
    }
    ScanResult r;
    for (int k = 0; k < L::kWidth; ++k) {
        r.nLargest = std::max(r.nLargest, largest[k]);
        r.nNonFinite |= static_cast<std::uint32_t>(nonFinite[k]);
        r.nSonic |= static_cast<std::uint32_t>(sonic[k]);
    }
    return r;
}

struct CellArrays {
    const float* pLambda;
    const float* pBeta;
    const float* pDiffRatio;
    const float* pInvDia;
    float* pOutLambda;
    float* pOutBeta;
};

// Cells i = first .. end - 1 of the interior step (end - first a multiple of
// the width), branch-free: the selects are bit blends.
template <class F, class I>
[[gnu::always_inline]] inline void CellKernel(const CellArrays& c, int nFirst, int nEnd, float z,
                                              float friction) {
    using L = Lanes<F, I>;
    const float z2 = 2.0f * z, z3 = 3.0f * z;
    F one, zero;
    for (int k = 0; k < L::kWidth; ++k) one[k] = 1.0f, zero[k] = 0.0f;
    for (int i = nFirst; i < nEnd; i += L::kWidth) {
        const F li = Load<F>(c.pLambda + i), bi = Load<F>(c.pBeta + i);
        const F l1 = Load<F>(c.pLambda + i + 1), b1 = Load<F>(c.pBeta + i + 1);
        // Feet of the characteristics by linear interpolation in the cell:
        // 2Z bi l1 - 2Z b1 li and 3Z bi l1 - 3Z b1 li share the cross product.
        const F cross = bi * l1 - b1 * li;
        const F cross2 = z2 * cross;
        const F cross3 = z3 * cross;
        // u_beta = 1 + Z (3 (bi - b1) - 2 (li - l1)) is 1 + Z (2 dl - 3 db) with
        // the differences of u_lambda (negation is exact; a zero's sign
        // cannot survive the 1 +).
        const F dLambda = l1 - li, dBeta = b1 - bi;
        const F invUl = 1.0f / (1.0f + z * (3.0f * dLambda - 2.0f * dBeta));
        const F lstar = (l1 + cross2) * invUl;
        const F wl = lstar - (b1 + cross3) * invUl;
        const F ub = 1.0f + z * (2.0f * dLambda - 3.0f * dBeta);
        const I ubOk = L::NonZeroMask(ub);
        const F invUb = 1.0f / L::Select(ubOk, ub, one);
        const F bstarMoving = (bi + cross2) * invUb;
        const F bstar = L::Select(ubOk, bstarMoving, bi);
        const F wb = L::Select(ubOk, (cross3 + li) * invUb - bstarMoving, li - bi);
        // Area-change and wall-friction sources at node i; each applies only
        // where its own characteristic moved (which implies the gas moves).
        const F u = 2.5f * (li - bi) + 1e-13f;
        const F a = (li + bi) * 0.5f;
        const F d = -0.2f * u * a * Load<F>(c.pDiffRatio + i);
        const F e = u * u * friction * Load<F>(c.pInvDia + i) * L::SignOf(u);
        const F f = 0.4f * u / a;
        const F dl = L::Select(L::NonZeroMask(wl), z * (d - (1.0f - f) * e), zero);
        const F db = L::Select(L::NonZeroMask(wb), z * (d + (1.0f + f) * e), zero);
        Store<F>(c.pOutLambda + i + 1, lstar + dl);
        Store<F>(c.pOutBeta + i, bstar + db);
    }
}

ScanResult ScanBaseline(const float* lam, const float* bet, int end) {
    return ScanKernel<Floats4, Ints4>(lam, bet, end);
}
void CellsBaseline(const CellArrays& c, int nFirst, int nEnd, float z, float friction) {
    CellKernel<Floats4, Ints4>(c, nFirst, nEnd, z, friction);
}

// The same loops for AVX2, chosen once at run time where the processor has it.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
[[gnu::target("avx2")]] ScanResult ScanAvx2(const float* lam, const float* bet, int end) {
    return ScanKernel<Floats8, Ints8>(lam, bet, end);
}
[[gnu::target("avx2")]] void CellsAvx2(const CellArrays& c, int nFirst, int nEnd, float z,
                                       float friction) {
    CellKernel<Floats8, Ints8>(c, nFirst, nEnd, z, friction);
}
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#else
ScanResult ScanAvx2(const float* lam, const float* bet, int end) {
    return ScanBaseline(lam, bet, end);
}
void CellsAvx2(const CellArrays& c, int nFirst, int nEnd, float z, float friction) {
    CellsBaseline(c, nFirst, nEnd, z, friction);
}
bool HasAvx2() { return false; }
#endif

}  // namespace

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

[[gnu::always_inline]] inline void CWavePipe::ScanNodes(float& fLargest, std::uint32_t& nNonFinite,
                                                        std::uint32_t& nSonic) const {
    const int end = 1 + Rounded(m_nNodes);
    const ScanResult r = HasAvx2() ? ScanAvx2(m_afLambda.data(), m_afBeta.data(), end)
                                   : ScanBaseline(m_afLambda.data(), m_afBeta.data(), end);
    fLargest = std::bit_cast<float>(r.nLargest);
    nNonFinite = r.nNonFinite;
    nSonic = r.nSonic;
}

void CWavePipe::ScanSpeeds(float& fLargest, std::uint32_t& nNonFinite) const {
    std::uint32_t sonic = 0;
    ScanNodes(fLargest, nNonFinite, sonic);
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

void CWavePipe::InteriorStep(int nFirst, int nLast, float fZ, float fMeshMm) {
    const float friction = fMeshMm * 8e-6f * 0.2f;
    m_bSpeedKnown = false;
    const float* lam = m_afLambda.data();
    const float* bet = m_afBeta.data();
    float* outLambda = m_afScratchLambda.data();
    float* outBeta = m_afScratchBeta.data();
    // The cell count is rounded up to whole vectors; the cells past the last
    // are dropped.
    const CellArrays arrays{lam,       bet,    m_afDiffRatio.data(), m_afInvMeanDia.data(),
                            outLambda, outBeta};
    const int end = nFirst + Rounded(nLast - nFirst);
    if (HasAvx2()) CellsAvx2(arrays, nFirst, end, fZ, friction);
    else CellsBaseline(arrays, nFirst, end, fZ, friction);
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
    std::fill_n(outLambda + n + 1, kVector, 0.0f);
    std::fill_n(outBeta + n + 1, kVector, 0.0f);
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
