#ifndef TALLYFORM_BASE_BYTESCAN_H
#define TALLYFORM_BASE_BYTESCAN_H

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

// The scans of bytes that run sixteen at a time in vector registers (SSE2), each with its plain
// loop beside it. The plain loops are built where SSE2 is missing, and everywhere when
// TALLYFORM_PLAIN_SCANS is defined (the CMake option of that name), so that they are tested too.
#if defined(__SSE2__) && !defined(TALLYFORM_PLAIN_SCANS)
#define TALLYFORM_VECTOR_SCANS 1
#include <emmintrin.h>
#endif

namespace byte_scan {

// The bytes one step of a scan looks at.
inline constexpr size_t kBlock = 16;

#if defined(TALLYFORM_VECTOR_SCANS)
// Sixteen copies of `c`, made from a word: a byte the compiler keeps on the stack and reloads as the
// word a vector is made of cannot be forwarded from its store, and costs a stall of many cycles.
inline __m128i Splat(char c) { return _mm_set1_epi32(static_cast<int>(0x01010101u * static_cast<unsigned char>(c))); }
#endif

// One bit for each of the kBlock bytes at `p` that is `a` or `b`, bit k for byte k.
inline uint32_t MatchMask(const char* p, char a, char b) {
#if defined(TALLYFORM_VECTOR_SCANS)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, Splat(a)), _mm_cmpeq_epi8(bytes, Splat(b)));
    return static_cast<uint32_t>(_mm_movemask_epi8(hits));
#else
    uint32_t mask = 0;
    for (size_t k = 0; k < kBlock; ++k) mask |= static_cast<uint32_t>(p[k] == a || p[k] == b) << k;
    return mask;
#endif
}

// MatchMask(p, a, b), and the same mask of the byte `c`, from one load of the block.
struct Masks {
    uint32_t pair;    // the bytes that are `a` or `b`
    uint32_t single;  // the bytes that are `c`
};
inline Masks MatchMasks(const char* p, char a, char b, char c) {
#if defined(TALLYFORM_VECTOR_SCANS)
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(bytes, Splat(a)), _mm_cmpeq_epi8(bytes, Splat(b)));
    return {static_cast<uint32_t>(_mm_movemask_epi8(hits)),
            static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, Splat(c))))};
#else
    Masks masks{0, 0};
    for (size_t k = 0; k < kBlock; ++k) {
        masks.pair |= static_cast<uint32_t>(p[k] == a || p[k] == b) << k;
        masks.single |= static_cast<uint32_t>(p[k] == c) << k;
    }
    return masks;
#endif
}

// The bytes of four blocks, scanned at once into the bits of one 64-bit mask.
inline constexpr size_t kWideBlock = 4 * kBlock;

// MatchMasks of the kWideBlock bytes at `p`: bit k for byte k.
struct WideMasks {
    uint64_t pair;
    uint64_t single;
};
inline WideMasks MatchWideMasks(const char* p, char a, char b, char c) {
    WideMasks masks{0, 0};
    for (size_t k = 0; k < kWideBlock; k += kBlock) {
        const Masks block = MatchMasks(p + k, a, b, c);
        masks.pair |= uint64_t{block.pair} << k;
        masks.single |= uint64_t{block.single} << k;
    }
    return masks;
}

// The first byte `c` from `begin` to `end`, or null: sixteen bytes at a time inline, as the texts
// scanned are short and a call of memchr costs as much as its scan; memchr for the rest.
inline const char* FindByte(const char* begin, const char* end, char c) {
#if defined(TALLYFORM_VECTOR_SCANS)
    const __m128i wanted = Splat(c);
    for (; end - begin >= 16; begin += 16) {
        const auto hits = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(begin)), wanted)));
        if (hits != 0) return begin + std::countr_zero(hits);
    }
#endif
    return static_cast<const char*>(std::memchr(begin, c, static_cast<size_t>(end - begin)));
}

// Whether `text` holds the byte `c`: sixteen bytes at a time without a branch per block, for a
// byte that is seldom there.
inline bool HoldsByte(std::string_view text, char c) {
    const char* const data = text.data();
    const size_t size = text.size();
#if defined(TALLYFORM_VECTOR_SCANS)
    if (size >= 16) {
        const __m128i wanted = Splat(c);
        __m128i found = _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + size - 16)), wanted);
        for (size_t i = 0; i + 16 <= size; i += 16) {
            found = _mm_or_si128(found,
                                 _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)), wanted));
        }
        return _mm_movemask_epi8(found) != 0;
    }
#endif
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == c) return true;
    }
    return false;
}

// The bytes `c` from `begin` to `end`.
inline long CountByte(const char* begin, const char* end, char c) {
    long count = 0;
#if defined(TALLYFORM_VECTOR_SCANS)
    // Sixteen byte counters, each taking at most 252 blocks, four at a time, then summed.
    const __m128i wanted = Splat(c);
    const auto hits = [wanted](const char* p) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), wanted);
    };
    while (end - begin >= 64) {
        __m128i counters = _mm_setzero_si128();
        for (int steps = 0; steps < 63 && end - begin >= 64; ++steps, begin += 64) {
            counters = _mm_sub_epi8(counters, _mm_add_epi8(_mm_add_epi8(hits(begin), hits(begin + 16)),
                                                           _mm_add_epi8(hits(begin + 32), hits(begin + 48))));
        }
        const __m128i sums = _mm_sad_epu8(counters, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; begin < end; ++begin) count += *begin == c;
    return count;
}

namespace internal {

template <size_t N, size_t... slot>
inline void ClearViews(std::array<std::string_view, N>* views, std::index_sequence<slot...>) {
#if defined(TALLYFORM_VECTOR_SCANS)
    static_assert(sizeof(std::string_view) == 16);
    auto* const texts = reinterpret_cast<__m128i*>(views->data());
    const __m128i empty = _mm_setzero_si128();
    (_mm_storeu_si128(texts + slot, empty), ...);
#else
    (((*views)[slot] = std::string_view()), ...);
#endif
}

}  // namespace internal

// Empties every view, one 16-byte store each (the compiler's own clearing of the array is a string
// store of single words, each counted).
template <size_t N>
inline void ClearViews(std::array<std::string_view, N>* views) {
    internal::ClearViews(views, std::make_index_sequence<N>());
}

}  // namespace byte_scan

#endif
