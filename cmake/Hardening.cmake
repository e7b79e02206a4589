# Hardening for every program we build, whoever builds it: the flags Debian's
# dpkg-buildflags gives with hardening=+all, and their MinGW-w64 counterparts for Windows.
# Flags given twice (by dpkg-buildflags and here) do no harm.
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)

if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
endif()

# Position-independent executables (address randomisation for the program itself) are GCC's
# default on Debian; velmora-cli asks for its static-pie form itself. CMake's own PIE switch
# would append -pie after -static-pie and quietly make velmora-cli dynamic.
add_compile_options(-fstack-protector-strong)
# Windows probes every new stack page itself (__chkstk), and MinGW-w64's GCC 12 fails on
# -fstack-clash-protection in functions with SEH unwind data (GCC bug 90458); the CET marks of
# -fcf-protection are ELF notes that a PE file does not carry.
set(velmora_elf_hardening)
if(NOT MINGW)
    set(velmora_elf_hardening -fstack-clash-protection -fcf-protection)
endif()
foreach(flag IN LISTS velmora_elf_hardening)
    string(MAKE_C_IDENTIFIER "VELMORA_HAS${flag}" result)
    check_cxx_compiler_flag(${flag} ${result})
    if(${result})
        add_compile_options(${flag})
    endif()
endforeach()

# Fortified string and memory functions (level 3 also checks sizes known only at run time;
# MinGW-w64 treats it as 2) need the optimiser (glibc warns without it), and the sanitizers
# replace those functions with their own.
if(NOT VELMORA_SANITIZE)
    add_compile_options("$<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=3>")
endif()

if(MINGW)
    # Address randomisation with high-entropy addresses and data execution prevention, marked in
    # the executable's header; MinGW-w64's stack protector lives in libssp.
    add_link_options(-Wl,--dynamicbase -Wl,--high-entropy-va -Wl,--nxcompat -fstack-protector-strong)
elseif(UNIX AND NOT APPLE)
    # Relocations read-only after start, every symbol bound at start, no executable stack.
    add_link_options(-Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
endif()
