# cmake -DARCHIVE=... -DPACKAGE=... -DENTRY=... -DDIR=... -DAR=... -DOBJCOPY=... -DICUPKG=...
#       -DGENCCODE=... -P TrimIcuData.cmake
# Writes DIR/PACKAGE_dat.S: the assembly of an ICU data package holding only the items kept below,
# taken from the full package in ARCHIVE (Debian's libicudata.a), with entry point ENTRY_dat.

cmake_minimum_required(VERSION 3.25)

# What the program reads: the collation tree, and the keyword tables through which a locale or a
# collation rule names another collation.
set(KEPT_ITEMS "^(coll/.*|keyTypeData\\.res|timezoneTypes\\.res)$")

set(work ${DIR}/work)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/members ${work}/items ${work}/package)

# The archive holds one object whose read-only data is the whole package.
execute_process(COMMAND ${AR} x ${ARCHIVE} WORKING_DIRECTORY ${work}/members
                COMMAND_ERROR_IS_FATAL ANY)
file(GLOB members ${work}/members/*)
list(LENGTH members count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "${ARCHIVE} holds ${count} objects, not the one ICU data object")
endif()
set(full ${work}/${PACKAGE}.dat)
execute_process(COMMAND ${OBJCOPY} -O binary --only-section=.rodata ${members} ${full}
                COMMAND_ERROR_IS_FATAL ANY)

execute_process(COMMAND ${ICUPKG} -l ${full} OUTPUT_VARIABLE listing
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" items "${listing}")
list(FILTER items INCLUDE REGEX "${KEPT_ITEMS}")
list(FIND items "coll/root.res" root)
if(root EQUAL -1)
  message(FATAL_ERROR "${ARCHIVE} holds no root collation")
endif()
list(JOIN items "\n" kept)
file(WRITE ${work}/kept.txt "${kept}\n")

string(REGEX MATCH "[lb]$" order "${PACKAGE}")
set(trimmed ${work}/package/${PACKAGE}.dat)
execute_process(COMMAND ${ICUPKG} -d ${work}/items -x ${work}/kept.txt ${full}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${ICUPKG} -t${order} -s ${work}/items -a ${work}/kept.txt new ${trimmed}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GENCCODE} -q -a gcc -e ${ENTRY} -d ${work} ${trimmed}
                COMMAND_ERROR_IS_FATAL ANY)
# The data in a section of its own, which the scanner's link places after the code
# (cli/tarnoquell-scan.ld); other links put it among the read-only data as before.
file(READ ${work}/${PACKAGE}_dat.S assembly)
string(REPLACE "\t.section .rodata\n" "\t.section .rodata.icu_data,\"a\"\n" moved "${assembly}")
if(moved STREQUAL assembly)
  message(FATAL_ERROR "genccode's ${PACKAGE}_dat.S holds no .rodata section to rename")
endif()
file(WRITE ${DIR}/${PACKAGE}_dat.S "${moved}")
file(REMOVE_RECURSE ${work})
