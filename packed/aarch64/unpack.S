// The unpacker for AArch64, the start of the packed file, as ../x86_64/unpack.S is for
// x86-64: the demo decoded into an anonymous memory file and executed in the
// unpacker's place, or one line on stderr and status 1. System calls only; the decoder
// is decode.S.
//
// Only what runs before the image is decoded is loaded as it is: the table's huge pages
// and the decoding. Everything after it (the memory file, its write, the exec and its
// fallback, the failure lines) is code and words in the section .words, which the packer
// codes before the image: AArch64 code codes to about three quarters of its bytes there.
// The one segment is readable, writable and executable, so it runs where it is decoded.

#include "linux_abi.h"
    .set mfd_exec_bit, 4            // MFD_EXEC as a bit number, for eor and tbz
    .if (1 << mfd_exec_bit) != MFD_EXEC
    .error "mfd_exec_bit is not MFD_EXEC's"
    .endif
#include "layout.h"

    // The room the linker script leaves after the code.
    .globl payload_room, image_room, table_bytes
    // The code ends on a word, and the room is whole words, so the image starts on a
    // word too, as the decoder needs.
    .set payload_room, MODEL_MAX_IMAGE + 1
    .if payload_room % 4
    .error "the payload's room must be whole words"
    .endif
    .set image_room, MODEL_HISTORY + MODEL_MAX_IMAGE
    .set table_bytes, 2 << MODEL_TABLE_BITS
    .set history, MODEL_HISTORY
    .set record, 32                 // the signal record on the stack: handler, flags,
                                    // restorer, mask; the kernel's initial stack above it
    .globl below_table              // the zero room below the table: the decoder's records
    .set below_table, AARCH64_RECORDS

    .section .text.start, "ax", %progbits
    .globl _start
_start:
    movz x0, #:abs_g1:table         // madvise(table, size, MADV_HUGEPAGE): the decoder
    mov x1, #table_bytes            // reads and writes all over the table, and faulting
    mov x2, #MADV_HUGEPAGE          // it in page by page costs more than the decoding
    mov x8, #__NR_madvise
    svc #0
    adr x0, image + history
    adr x1, payload
    movz x2, #:abs_g1:table
    add x30, x0, #words_code - words // decode returns to the words' code, decoded first
    .globl falls_into_decode        // decode.S follows (unpack.ld)
falls_into_decode:

    // The words, which the packer takes from this section and codes before the image:
    // the lines and the folder, then from `words_code` on the code that runs after
    // decoding, whole words. Nothing
    // here is loaded, so the code reaches the words by its own address and the
    // unpacker's loaded bytes by their absolute addresses only; the image follows the
    // words' end.
    .section .words, "", %progbits
    .balign 4
words:
#include "unpack_words.inc"
fd_folder:                          // the memory file's folder, where execveat is missing
    .ascii "/proc/self/fd/"
fd_folder_end:
    .if fd_folder_end - fd_folder > 16
    .error "the folder is copied as sixteen bytes"
    .endif
    .balign 4
    // The code, in the code's range of the header (the packer sees to it), which the
    // decoder makes fit to run. Entered with the words and the image decoded, x0 at the
    // image's end, and sp where the kernel left it.
words_code:
    adr x19, words_end              // the image's start, and its size
    sub x21, x0, x19
    // rt_sigaction(SIGXFSZ, handler): the memory file counts against the file-size
    // limit, and past it the kernel's signal would end the process without a word. The
    // handler says why instead. It never returns; execveat gives the demo the signal's
    // default back. The record goes on the stack: the handler and no flags, so no
    // restorer is read and what the mask holds matters only in the handler, which
    // exits. Its zero flags are the memory file's name and the exec's empty path.
    adr x9, file_size_limit
    stp x9, xzr, [sp, #-record]!
    mov x1, sp
    mov x0, #SIGXFSZ
    mov x2, #0                      // no old record
    mov x3, #SIGSET_BYTES            // the size of the mask
    mov x8, #__NR_rt_sigaction
    svc #0

    // memfd_create("", MFD_CLOEXEC | MFD_EXEC): MFD_EXEC asks for an executable file
    // where vm.memfd_noexec makes them non-executable by default; a kernel that does not
    // know the flag refuses it, and is asked again without it.
    mov x1, #MFD_CLOEXEC | 1 << mfd_exec_bit
make_file:
    add x0, sp, #8
    mov x8, #__NR_memfd_create
    svc #0
    cmn x0, #EINVAL
    b.ne made_file
    eor x1, x1, #1 << mfd_exec_bit  // the flag taken away after the first refusal, and
    tbz x1, #mfd_exec_bit, make_file // back (and the error kept) after the second
made_file:
    tbnz x0, #63, failed

    mov x20, x0                     // write(file, image, size) until all of it is written
    mov x1, x19
    mov x2, x21
write_more:
    mov x0, x20
    mov x8, #__NR_write
    svc #0
    cmp x0, #0
    b.le failed
    add x1, x1, x0
    subs x2, x2, x0
    b.ne write_more

    add x2, sp, #record + 8         // execveat(file, "", arguments, environment,
    ldr x3, [sp, #record]           //          AT_EMPTY_PATH), from the kernel's initial
    add x3, x2, x3, lsl #3          // stack: argc, the arguments, a null, the
    add x3, x3, #8                  // environment; a system call keeps every register
                                    // but x0
    mov x0, x20
    add x1, sp, #8
    mov x4, #AT_EMPTY_PATH
    mov x8, #__NR_execveat
    svc #0
    cmn x0, #ENOSYS
    b.ne failed

    // A system without execveat (user-mode emulators answer ENOSYS) runs the file by its
    // path under /proc, from a copy of the descriptor that stays open across the exec,
    // since the emulator opens that path once the exec has closed the others. The copy
    // is never one of the standard streams, which the demo finds closed where they were.
    // A copy that fails leaves an error for a number, whose path execve cannot find.
    mov x0, x20
    mov x1, #F_DUPFD
    mov x5, x2                      // the arguments, kept
    mov x2, #STANDARD_STREAMS       // the lowest free descriptor above them
    mov x8, #__NR_fcntl
    svc #0
    add x1, sp, #15                 // "/proc/self/fd/N", written backwards on the stack
    mov x10, #10                    // from the flags' last zero byte
digit:
    udiv x11, x0, x10
    msub x12, x11, x10, x0
    add w12, w12, #'0'
    strb w12, [x1, #-1]!
    mov x0, x11
    cbnz x0, digit
    adr x9, fd_folder_end - 16      // the folder: the last bytes of sixteen
    ldp x10, x11, [x9]
    stp x10, x11, [x1, #-16]!
    add x0, x1, #16 - (fd_folder_end - fd_folder) // execve(path, arguments, environment)
    mov x1, x5
    mov x2, x3
    mov x8, #__NR_execve
    svc #0

failed:                             // x0: the error of the call that failed
    cmn x0, #EFBIG                  // past the file-size limit with SIGXFSZ blocked
    b.eq file_size_limit
    adr x1, plain_line
    mov x2, #lines_end - plain_line
    cmn x0, #EACCES                 // refused: memory files may not be executed here
    ccmn x0, #EPERM, #4, ne         // (EACCES or EPERM)
    b.ne say
    adr x1, noexec_line
    mov x2, #room_line - noexec_line
    b say
file_size_limit:                    // the SIGXFSZ handler, entered from a write, and
                                    // where the signal is blocked, the write's error
    adr x1, room_line
    mov x2, #plain_line - room_line
say:                                // write(2, x1, x2): the line; exit(1)
    mov x0, #STDERR
    mov x8, #__NR_write
    svc #0
    mov x0, #1
    mov x8, #__NR_exit
    svc #0
words_end:

    .section .note.GNU-stack, "", %progbits
