#ifndef TALLYFORM_ENGINE_CONVERSIONRESULT_H
#define TALLYFORM_ENGINE_CONVERSIONRESULT_H

// What a conversion returns: the attribute index (0 to 18) of the first record that failed, or one
// of these.
inline constexpr int ConversionSucceeded = -1;
inline constexpr int ConversionOutputFailed = -2;  // the output could not be created or written
inline constexpr int ConversionInputFailed = -3;   // the input could not be opened or read
inline constexpr int ConversionSameFile = -4;      // the output names the input file
inline constexpr int ConversionCancelled = -5;     // the run was cancelled; the previous output is kept

#endif
