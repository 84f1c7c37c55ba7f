/* The payload table and the bytes of the eight suite files, all in the
   read-only data section, so the install hands each file to its write
   straight from the program image. The files are found on the assembler's
   include path (-Wa,-I). */

#define JOIN_(a, b) a##b
#define JOIN(a, b) JOIN_(a, b)
/* i686 C symbols carry a leading underscore, x86_64 ones none. */
#define C_SYMBOL(name) JOIN(__USER_LABEL_PREFIX__, name)

#if defined(__x86_64__)
#define POINTER .quad
#define ENTRY_END .long 0  /* tail padding of the 24-byte entry */
#else
#define POINTER .long
#define ENTRY_END
#endif

        .section .rdata, "dr"

        .macro CONTENT label, file
        .balign 16
\label:
        .incbin "\file"
\label\()_end:
        .endm

        .macro ENTRY name, content
        POINTER \name, \content
        .long \content\()_end - \content
        ENTRY_END
        .endm

        CONTENT .Lcorvalin_exe, "corvalin.exe"
        CONTENT .Lferrowind_exe, "ferrowind.exe"
        CONTENT .Lhalvoren_exe, "halvoren.exe"
        CONTENT .Lsorbique_exe, "sorbique.exe"
        CONTENT .Lpellucor_dll, "pellucor.dll"
        CONTENT .Lsorbique_dll, "sorbique.dll"
        CONTENT .Lferrowind_dll, "ferrowind.dll"
        CONTENT .Lostrivel_dll, "ostrivel.dll"

.Lname_corvalin_exe:    .asciz "\\corvalin.exe"
.Lname_ferrowind_exe:   .asciz "\\ferrowind.exe"
.Lname_halvoren_exe:    .asciz "\\halvoren.exe"
.Lname_sorbique_exe:    .asciz "\\sorbique.exe"
.Lname_pellucor_dll:    .asciz "\\pellucor.dll"
.Lname_sorbique_dll:    .asciz "\\sorbique.dll"
.Lname_ferrowind_dll:   .asciz "\\ferrowind.dll"
.Lname_ostrivel_dll:    .asciz "\\ostrivel.dll"

        .balign 8
        .globl C_SYMBOL(kPayloadTable)
C_SYMBOL(kPayloadTable):
        ENTRY .Lname_corvalin_exe, .Lcorvalin_exe
        ENTRY .Lname_ferrowind_exe, .Lferrowind_exe
        ENTRY .Lname_halvoren_exe, .Lhalvoren_exe
        ENTRY .Lname_sorbique_exe, .Lsorbique_exe
        ENTRY .Lname_pellucor_dll, .Lpellucor_dll
        ENTRY .Lname_sorbique_dll, .Lsorbique_dll
        ENTRY .Lname_ferrowind_dll, .Lferrowind_dll
        ENTRY .Lname_ostrivel_dll, .Lostrivel_dll
