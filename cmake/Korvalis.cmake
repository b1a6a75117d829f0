# Helpers shared by the project's targets.

set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bin")

# Warnings for our own code only (the JUCE modules keep their own settings); CI makes them errors.
option(KORVALIS_WERROR "Treat warnings in our own code as errors" OFF)
function(korvalis_warnings target)
    target_link_libraries(${target} PRIVATE juce::juce_recommended_warning_flags)
    target_compile_options(${target} PRIVATE -Wno-shadow-field-in-constructor -Wno-unknown-warning-option)
    if(KORVALIS_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# korvalis_library(name GLOBS <patterns...> [EXCLUDE <regex>] DEPS <targets...>)
# Sources are gathered by glob so that adding a file needs no edit here.
function(korvalis_library name)
    cmake_parse_arguments(K "" "EXCLUDE" "GLOBS;DEPS" ${ARGN})
    set(sources)
    foreach(pattern IN LISTS K_GLOBS)
        file(GLOB found CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${pattern}")
        list(APPEND sources ${found})
    endforeach()
    if(K_EXCLUDE)
        list(FILTER sources EXCLUDE REGEX "${K_EXCLUDE}")
    endif()
    if(NOT sources)
        set(sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/Source" "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${name} PUBLIC korvalis_juce ${K_DEPS})
    korvalis_warnings(${name})
endfunction()
