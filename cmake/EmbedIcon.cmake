# cmake -DNAME=sarvelo -DICONS=<data/icons/hicolor> -DOUT=<file.cpp> -P EmbedIcon.cmake
# Writes a C++ file that carries the program's icon (its 16, 32 and 48 pixel PNG
# files) as byte arrays and registers them as the program's icon before main.
foreach(size 16 32 48)
  file(READ ${ICONS}/${size}x${size}/apps/${NAME}.png hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " hex "${hex}")
  string(APPEND arrays "const unsigned char kIcon${size}[] = {\n    ${hex}\n};\n")
  string(APPEND entries "    {kIcon${size}, sizeof kIcon${size}},\n")
endforeach()
file(WRITE ${OUT}.tmp "// Made by cmake/EmbedIcon.cmake from data/icons/hicolor/*/apps/${NAME}.png; do not edit.
#include \"platform/base/ProgramIcon.h\"

namespace {

${arrays}
const os::IconImage kImages[] = {
${entries}};

// Registered before main, so that the program's first window already shows it.
[[maybe_unused]] const bool kRegistered = os::RegisterProgramIcon(kImages);

}  // namespace
")
# Only a changed file is written, so that an unchanged icon rebuilds nothing.
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
