# ICU, linked statically from Debian's libraries: loading its shared libraries costs a short run
# more than its work. In place of ICU's full data table (31 MB) the programs carry a package of
# 3.5 MB, cut from it at build time with ICU's own tools: the collation data of every language, as
# the name order follows the user's locale, and the keyword tables that some languages' collation
# rules read (Japanese imports its kana order by keyword). Nothing else is read: Windows-1252 is
# core's own table, and the case and normalization data of the collator are built into libicuuc.
find_package(PkgConfig REQUIRED)
pkg_check_modules(ICU REQUIRED icu-uc icu-i18n)
find_library(ICU_STATIC_i18n libicui18n.a REQUIRED)
find_library(ICU_STATIC_uc libicuuc.a REQUIRED)
find_library(ICU_STATIC_data libicudata.a REQUIRED)
find_program(ICU_ICUPKG icupkg HINTS /usr/sbin REQUIRED)
find_program(ICU_GENCCODE genccode HINTS /usr/sbin REQUIRED)
if(NOT CMAKE_OBJCOPY)
  find_program(CMAKE_OBJCOPY objcopy REQUIRED)
endif()

# ICU names its data after its major version and byte order: icudt72l, entry point icudt72_dat.
string(REGEX MATCH "^[0-9]+" ICU_MAJOR "${ICU_icu-uc_VERSION}")
if(NOT ICU_MAJOR)
  message(FATAL_ERROR "ICU's version is unknown")
endif()
if(CMAKE_CXX_BYTE_ORDER STREQUAL "BIG_ENDIAN")
  set(ICU_DATA_PACKAGE icudt${ICU_MAJOR}b)
else()
  set(ICU_DATA_PACKAGE icudt${ICU_MAJOR}l)
endif()
set(ICU_DATA_DIR ${CMAKE_BINARY_DIR}/icu-data)
set(ICU_DATA_SOURCE ${ICU_DATA_DIR}/${ICU_DATA_PACKAGE}_dat.S)

add_custom_command(
  OUTPUT ${ICU_DATA_SOURCE}
  COMMAND ${CMAKE_COMMAND} -DARCHIVE=${ICU_STATIC_data} -DPACKAGE=${ICU_DATA_PACKAGE}
          -DENTRY=icudt${ICU_MAJOR} -DDIR=${ICU_DATA_DIR} -DAR=${CMAKE_AR}
          -DOBJCOPY=${CMAKE_OBJCOPY} -DICUPKG=${ICU_ICUPKG} -DGENCCODE=${ICU_GENCCODE}
          -P ${CMAKE_SOURCE_DIR}/cmake/TrimIcuData.cmake
  DEPENDS ${ICU_STATIC_data} ${CMAKE_SOURCE_DIR}/cmake/TrimIcuData.cmake
  COMMENT "Cutting ICU's data down to the collation data"
  VERBATIM)
enable_language(ASM)
add_library(tq_icu_data STATIC ${ICU_DATA_SOURCE})

add_library(tq_icu INTERFACE)
target_include_directories(tq_icu INTERFACE ${ICU_INCLUDE_DIRS})
target_link_libraries(tq_icu INTERFACE ${ICU_STATIC_i18n} ${ICU_STATIC_uc} tq_icu_data
                      ${CMAKE_DL_LIBS} pthread)
