# Debian 12's FLTKConfig.cmake wants fluid and holds an unexpanded
# ${DEB_HOST_MULTIARCH}, so we ask fltk-config instead.
find_program(FLTK_CONFIG fltk-config REQUIRED)
execute_process(COMMAND ${FLTK_CONFIG} --cxxflags OUTPUT_VARIABLE FLTK_CXXFLAGS
                OUTPUT_STRIP_TRAILING_WHITESPACE)
execute_process(COMMAND ${FLTK_CONFIG} --ldflags OUTPUT_VARIABLE FLTK_LDFLAGS
                OUTPUT_STRIP_TRAILING_WHITESPACE)
separate_arguments(FLTK_CXXFLAGS UNIX_COMMAND "${FLTK_CXXFLAGS}")
separate_arguments(FLTK_LDFLAGS UNIX_COMMAND "${FLTK_LDFLAGS}")
add_library(fltk_system INTERFACE)
target_compile_options(fltk_system INTERFACE ${FLTK_CXXFLAGS})
target_link_libraries(fltk_system INTERFACE ${FLTK_LDFLAGS})
