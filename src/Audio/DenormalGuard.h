#pragma once

#if defined(__SSE__) || defined(__x86_64__)
#include <xmmintrin.h>
#endif

// Flushes subnormal floats to zero while it lives. The filters' states decay
// into the subnormal range between crackles and after a reverb tail, where
// every operation would cost a hundred times more.
class DenormalGuard
{
public:
    DenormalGuard()
    {
#if defined(__SSE__) || defined(__x86_64__)
        m_saved = _mm_getcsr();
        _mm_setcsr(m_saved | 0x8040u); // flush-to-zero and denormals-are-zero
#elif defined(__aarch64__)
        __asm__ __volatile__("mrs %0, fpcr" : "=r"(m_saved));
        const unsigned long flushed = m_saved | (1ul << 24);
        __asm__ __volatile__("msr fpcr, %0" : : "r"(flushed));
#endif
    }
    ~DenormalGuard()
    {
#if defined(__SSE__) || defined(__x86_64__)
        _mm_setcsr(m_saved);
#elif defined(__aarch64__)
        __asm__ __volatile__("msr fpcr, %0" : : "r"(m_saved));
#endif
    }
    DenormalGuard(const DenormalGuard &) = delete;
    DenormalGuard &operator=(const DenormalGuard &) = delete;

private:
#if defined(__aarch64__)
    unsigned long m_saved = 0;
#else
    unsigned m_saved = 0;
#endif
};
