#ifndef TALLYFORM_FUZZ_FUZZCHECK_H
#define TALLYFORM_FUZZ_FUZZCHECK_H

#include <cstdio>
#include <cstdlib>

// Ends a fuzz run at a broken property, naming it; libFuzzer then keeps the input that broke it as
// a crash file, and a replay reports the file.
[[noreturn]] inline void PropertyBroken(const char* property, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, property);
    std::abort();
}

#define FUZZ_REQUIRE(condition) ((condition) ? static_cast<void>(0) : PropertyBroken(#condition, __FILE__, __LINE__))

#endif
