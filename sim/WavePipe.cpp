#include "sim/WavePipe.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "base/Assert.h"
#include "sim/WaveActionConstants.h"

namespace kst {

namespace {

std::uint32_t Bits(float x) { return std::bit_cast<std::uint32_t>(x); }

// All ones when x is not zero (of either sign), else 0; an integer test.
std::uint32_t NonZeroMask(float x) {
    return 0u - static_cast<std::uint32_t>((Bits(x) & 0x7fffffffu) != 0u);
}

// a where the mask is set, b elsewhere.
float Select(std::uint32_t mask, float a, float b) {
    return std::bit_cast<float>((Bits(a) & mask) | (Bits(b) & ~mask));
}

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

void CWavePipe::ScanSpeeds(float& fLargest, std::uint32_t& nNonFinite) const {
    std::uint32_t sonic = 0;
    ScanNodes(fLargest, nNonFinite, sonic);
}

void CWavePipe::ScanNodes(float& fLargest, std::uint32_t& nNonFinite, std::uint32_t& nSonic) const {
    // For non-negative floats the integer order of the bit patterns is the
    // numeric order, so the maximum, the non-finite test and the sonic test
    // (s > 0 and 5 |l - b| >= s) are integer reductions that vectorise.
    const float* __restrict lam = m_afLambda.data();
    const float* __restrict bet = m_afBeta.data();
    std::int32_t largest = 0;
    std::uint32_t nonFinite = 0;
    std::uint32_t sonic = 0;
    const int end = 1 + Rounded(m_nNodes);
    for (int i = 1; i < end; ++i) {
        const float s = lam[i] + bet[i];
        const float d5 = 5.0f * std::fabs(lam[i] - bet[i]);
        const auto sb = static_cast<std::int32_t>(Bits(s));
        const auto db = static_cast<std::int32_t>(Bits(d5));
        sonic |= static_cast<std::uint32_t>(sb > 0 && db >= sb);
        const std::uint32_t den = Bits(s + d5);
        largest = std::max(largest, static_cast<std::int32_t>(den));
        nonFinite |= static_cast<std::uint32_t>((den & 0x7f800000u) == 0x7f800000u);
    }
    fLargest = std::bit_cast<float>(largest);
    nNonFinite = nonFinite;
    nSonic = sonic;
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
    const float z = fZ;
    const float friction = fMeshMm * 8e-6f * 0.2f;
    m_bSpeedKnown = false;
    // The scratch arrays never overlap the pipe's own (restrict lets the
    // compiler vectorise the cell loop).
    const float* __restrict lam = m_afLambda.data();
    const float* __restrict bet = m_afBeta.data();
    float* __restrict outLambda = m_afScratchLambda.data();
    float* __restrict outBeta = m_afScratchBeta.data();
    const float* __restrict diffRatio = m_afDiffRatio.data();
    const float* __restrict invDia = m_afInvMeanDia.data();
    // Branch-free: the selects below are integer bit blends (exactly the
    // value a conditional would give), so the cells vectorise; the cell count
    // is rounded up to whole vectors and the cells past the last are dropped.
    const int end = nFirst + Rounded(nLast - nFirst);
    for (int i = nFirst; i < end; ++i) {
        const float li = lam[i], bi = bet[i], l1 = lam[i + 1], b1 = bet[i + 1];
        // Feet of the characteristics by linear interpolation in the cell.
        const float cross2 = 2.0f * z * bi * l1 - 2.0f * z * b1 * li;
        const float cross3 = 3.0f * z * bi * l1 - 3.0f * z * b1 * li;
        const float invUl = 1.0f / (1.0f + z * (3.0f * (l1 - li) - 2.0f * (b1 - bi)));
        const float lstar = (l1 + cross2) * invUl;
        const float wl = lstar - (b1 + cross3) * invUl;
        const float ub = 1.0f + z * (3.0f * (bi - b1) - 2.0f * (li - l1));
        const std::uint32_t ubOk = NonZeroMask(ub);
        const float invUb = 1.0f / Select(ubOk, ub, 1.0f);
        const float bstarMoving = (bi + cross2) * invUb;
        const float bstar = Select(ubOk, bstarMoving, bi);
        const float wb = Select(ubOk, (cross3 + li) * invUb - bstarMoving, li - bi);
        // Area-change and wall-friction sources at node i; each applies only
        // where its own characteristic moved (which implies the gas moves).
        const float u = 2.5f * (li - bi) + 1e-13f;
        const float a = (li + bi) * 0.5f;
        const float d = -0.2f * u * a * diffRatio[i];
        const float e = u * u * friction * invDia[i] * std::copysign(1.0f, u);
        const float f = 0.4f * u / a;
        const float dl = Select(NonZeroMask(wl), z * (d - (1.0f - f) * e), 0.0f);
        const float db = Select(NonZeroMask(wb), z * (d + (1.0f + f) * e), 0.0f);
        outLambda[i + 1] = lstar + dl;
        outBeta[i] = bstar + db;
    }
    // What the step does not renew keeps its value: lambda up to the first
    // node, beta before it and from the last node on, everything past the
    // last node; the padding is cleared again. Then the new arrays take over.
    for (int i = 0; i <= nFirst; ++i) outLambda[i] = lam[i];
    for (int i = 0; i < nFirst; ++i) outBeta[i] = bet[i];
    outBeta[nLast] = bet[nLast];
    for (int i = nLast + 1; i <= m_nNodes; ++i) {
        outLambda[i] = lam[i];
        outBeta[i] = bet[i];
    }
    for (int i = m_nNodes + 1; i <= end; ++i) outLambda[i] = outBeta[i] = 0.0f;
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
