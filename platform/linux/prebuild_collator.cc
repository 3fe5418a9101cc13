// prebuild_collator OUTPUT: writes OUTPUT, a C++ source holding the collator of the Windows name
// order serialised by SerialiseCollator. Built with the ICU and data the programs link, it spares
// each run of a program the building of that collator from its rules.
#include <unicode/ucol.h>

#include <cstdio>
#include <fstream>
#include <vector>

#include "platform/linux/windows_rules.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: prebuild_collator OUTPUT\n", stderr);
    return 2;
  }
  UCollator* collator = OpenRulesCollator(WindowsRules());
  if (!collator) {
    std::fputs("prebuild_collator: ICU cannot build the collator from its rules\n", stderr);
    return 1;
  }
  UErrorCode status = U_ZERO_ERROR;
  std::vector<uint8_t> binary = SerialiseCollator(collator, status);
  ucol_close(collator);
  if (U_FAILURE(status)) {
    std::fprintf(stderr, "prebuild_collator: ICU cannot serialise the collator: %s\n",
                 u_errorName(status));
    return 1;
  }
  std::ofstream out(argv[1], std::ios::binary);
  out << "// Made by prebuild_collator at build time.\n"
         "#include \"platform/linux/windows_rules.h\"\n\n"
         "// ICU reads the binary form in 32-bit units.\n"
         "alignas(16) static const uint8_t kBinary[] = {";
  for (size_t i = 0; i < binary.size(); ++i)
    out << (i % 16 ? " " : "\n    ") << static_cast<unsigned>(binary[i]) << ',';
  out << "\n};\n\nstd::span<const uint8_t> PrebuiltWindowsCollator() { return kBinary; }\n";
  out.close();
  if (!out) {
    std::fprintf(stderr, "prebuild_collator: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
