# The window's libraries (SDL2 and SDL_ttf), loaded at the first call of one of their functions
# (see src/platform/libraries/LateLibraries.cpp). The target platform_libraries stands for them:
# on x86-64 Linux it holds a stub for each function of LateSymbols.txt and the loader; elsewhere,
# or with TAMO_LATE_LIBRARIES off, it links them as usual. Either way it carries their headers.
option(TAMO_LATE_LIBRARIES "Load SDL2 and SDL_ttf at their first call (x86-64 Linux)" ON)

set(tamo_late_dir ${CMAKE_SOURCE_DIR}/src/platform/libraries)
if(NOT (TAMO_LATE_LIBRARIES AND CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64)$"))
  add_library(platform_libraries INTERFACE)
  target_link_libraries(platform_libraries INTERFACE PkgConfig::SDL2)
  return()
endif()

# The libraries by the names the loader finds them under (their sonames).
set(tamo_late_sonames)
foreach(library ${SDL2_LINK_LIBRARIES})
  execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
  string(REGEX MATCH "SONAME +([^ \n]+)" found "${dump}")
  if(failed OR NOT found)
    message(FATAL_ERROR "cannot read the soname of ${library}")
  endif()
  list(APPEND tamo_late_sonames "\"${CMAKE_MATCH_1}\"")
endforeach()
list(JOIN tamo_late_sonames "," tamo_late_sonames)

file(STRINGS ${tamo_late_dir}/LateSymbols.txt tamo_late_names REGEX "^[A-Za-z_][A-Za-z0-9_]*$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tamo_late_dir}/LateSymbols.txt)

# A stub jumps through its slot. A slot first leads to the stub's thunk, which pushes the stub's
# number and goes to the common part: it keeps every register an argument may be in, asks
# LateLibrariesBind for the function, puts the registers back and jumps there, so the function
# sees the call as its caller made it.
set(stubs "")
set(slots "")
set(names "")
set(index 0)
foreach(name ${tamo_late_names})
  string(APPEND stubs "
    .globl ${name}
    .hidden ${name}
    .type ${name}, @function
    .p2align 4
${name}:
    jmp *tamo_late_slots+8*${index}(%rip)
    .size ${name}, .-${name}
tamo_late_thunk_${index}:
    pushq $${index}
    jmp tamo_late_common
")
  string(APPEND slots "    .quad tamo_late_thunk_${index}\n")
  string(APPEND names "    \"${name}\",\n")
  math(EXPR index "${index} + 1")
endforeach()

set(tamo_late_generated ${CMAKE_BINARY_DIR}/late)
file(CONFIGURE OUTPUT ${tamo_late_generated}/LateSymbolNames.inc CONTENT "${names}")
file(CONFIGURE OUTPUT ${tamo_late_generated}/LateStubs.cpp @ONLY CONTENT
"// Made by cmake/LateLibraries.cmake from src/platform/libraries/LateSymbols.txt.
asm(R\"(
    .text
    .p2align 4
    .type tamo_late_common, @function
tamo_late_common:
    pushq %rdi
    pushq %rsi
    pushq %rdx
    pushq %rcx
    pushq %r8
    pushq %r9
    pushq %rax
    subq $136, %rsp
    movdqu %xmm0, 0(%rsp)
    movdqu %xmm1, 16(%rsp)
    movdqu %xmm2, 32(%rsp)
    movdqu %xmm3, 48(%rsp)
    movdqu %xmm4, 64(%rsp)
    movdqu %xmm5, 80(%rsp)
    movdqu %xmm6, 96(%rsp)
    movdqu %xmm7, 112(%rsp)
    movq 192(%rsp), %rdi
    call LateLibrariesBind@PLT
    movq %rax, %r11
    movdqu 0(%rsp), %xmm0
    movdqu 16(%rsp), %xmm1
    movdqu 32(%rsp), %xmm2
    movdqu 48(%rsp), %xmm3
    movdqu 64(%rsp), %xmm4
    movdqu 80(%rsp), %xmm5
    movdqu 96(%rsp), %xmm6
    movdqu 112(%rsp), %xmm7
    addq $136, %rsp
    popq %rax
    popq %r9
    popq %r8
    popq %rcx
    popq %rdx
    popq %rsi
    popq %rdi
    addq $8, %rsp
    jmp *%r11
    .size tamo_late_common, .-tamo_late_common
@stubs@
    .data
    .p2align 3
    .globl tamo_late_slots
    .hidden tamo_late_slots
    .type tamo_late_slots, @object
tamo_late_slots:
@slots@    .size tamo_late_slots, .-tamo_late_slots
    .text
)\");
")

add_library(platform_libraries STATIC ${tamo_late_dir}/LateLibraries.cpp ${tamo_late_generated}/LateStubs.cpp)
target_include_directories(platform_libraries SYSTEM PUBLIC ${SDL2_INCLUDE_DIRS} PRIVATE ${tamo_late_generated})
target_compile_options(platform_libraries PUBLIC ${SDL2_CFLAGS_OTHER} PRIVATE ${TAMO_WARNINGS})
target_compile_definitions(platform_libraries PRIVATE TAMO_LATE_SONAMES=${tamo_late_sonames}
  INTERFACE TAMO_LATE_LIBRARIES_BUILD)
target_link_libraries(platform_libraries PRIVATE ${CMAKE_DL_LIBS})
