// The unpacker for AArch64, the start of the packed file, as ../x86_64/unpack.S is for
// x86-64: the demo decoded into an anonymous memory file and executed in the
// unpacker's place, or one line on stderr and status 1. System calls only; the decoder
// is decode.S.

#include "linux_abi.h"
    .set mfd_exec_bit, 4            // MFD_EXEC as a bit number, for eor and tbz
    .if (1 << mfd_exec_bit) != MFD_EXEC
    .error "mfd_exec_bit is not MFD_EXEC's"
    .endif
#include "layout.h"

    // The room the linker script leaves after the code. After the image, the zero byte
    // that names the memory file, then room for its path under /proc.
    .globl payload_room, image_room, table_bytes
    // The code ends on a word, and the room is whole words, so the image starts on a
    // word too, as the decoder needs.
    .set payload_room, MODEL_MAX_IMAGE + 1
    .if payload_room % 4
    .error "the payload's room must be whole words"
    .endif
    .set path_room, 40              // the folder, twenty digits, the zero
    .set image_room, MODEL_HISTORY + MODEL_MAX_IMAGE + 1 + path_room
    .set table_bytes, 2 << MODEL_TABLE_BITS
    .set history, MODEL_HISTORY

    .section .text.start, "ax", %progbits
    .globl _start
_start:
    // rt_sigaction(SIGXFSZ, handler): the memory file counts against the file-size
    // limit, and past it the kernel's signal would end the process without a word. The
    // handler says why instead. It never returns; execveat gives the demo the signal's
    // default back. The record is the start of the image, zero until decode fills it:
    // no flags, no restorer, no signals masked.
    adr x21, image + history
    adr x9, file_size_limit
    str x9, [x21]
    mov x1, x21
    mov x0, #SIGXFSZ
    mov x2, #0
    mov x3, #SIGSET_BYTES            // the size of the mask
    mov x8, #__NR_rt_sigaction
    svc #0

    movz x0, #:abs_g1:table         // madvise(table, size, MADV_HUGEPAGE): the decoder
    mov x1, #table_bytes            // reads and writes all over the table, and faulting
    mov x2, #MADV_HUGEPAGE          // it in page by page costs more than the decoding
    mov x8, #__NR_madvise
    svc #0
    mov x0, x21
    adr x1, payload
    movz x2, #:abs_g1:table
    bl decode
    sub x19, x0, #words_bytes       // the end of the image, where the words start

    // memfd_create("", MFD_CLOEXEC | MFD_EXEC): MFD_EXEC asks for an executable file
    // where vm.memfd_noexec makes them non-executable by default; a kernel that does not
    // know the flag refuses it, and is asked again without it.
    mov x1, #MFD_CLOEXEC | 1 << mfd_exec_bit
make_file:
    add x0, x19, #words_bytes       // the zero byte after the words
    mov x8, #__NR_memfd_create
    svc #0
    cmn x0, #EINVAL
    b.ne made_file
    eor x1, x1, #1 << mfd_exec_bit  // the flag taken away after the first refusal, and
    tbz x1, #mfd_exec_bit, make_file // back (and the error kept) after the second
made_file:
    tbnz x0, #63, failed

    mov x20, x0                     // write(file, image, size) until all of it is written
    mov x1, x21
    sub x2, x19, x21
write_more:
    mov x0, x20
    mov x8, #__NR_write
    svc #0
    cmp x0, #0
    b.le failed
    add x1, x1, x0
    subs x2, x2, x0
    b.ne write_more

    add x2, sp, #8                  // execveat(file, "", arguments, environment,
    ldr x3, [sp]                    //          AT_EMPTY_PATH), from the kernel's initial
    add x3, x2, x3, lsl #3          // stack: argc, the arguments, a null, the environment;
    add x3, x3, #8                  // a system call keeps every register but x0
    mov x0, x20
    add x1, x19, #words_bytes
    mov x4, #AT_EMPTY_PATH
    mov x8, #__NR_execveat
    svc #0
    cmn x0, #ENOSYS
    b.ne failed

    // A system without execveat (user-mode emulators answer ENOSYS) runs the file by its
    // path under /proc, from a copy of the descriptor that stays open across the exec,
    // since the emulator opens that path once the exec has closed the others.
    // A dup that fails leaves an error for a number, whose path execve cannot find.
    mov x0, x20
    mov x8, #__NR_dup
    svc #0
    add x1, x19, #words_bytes + path_room // "/proc/self/fd/N", written backwards from its end
    mov x10, #10
digit:
    udiv x11, x0, x10
    msub x12, x11, x10, x0
    add w12, w12, #'0'
    strb w12, [x1, #-1]!
    mov x0, x11
    cbnz x0, digit
    add x9, x19, #fd_folder_end - 16 - words // the folder: the last bytes of sixteen
    ldp x10, x11, [x9]
    stp x10, x11, [x1, #-16]!
    add x0, x1, #16 - (fd_folder_end - fd_folder) // execve(path, arguments, environment)
    mov x1, x2
    mov x2, x3
    mov x8, #__NR_execve
    svc #0

failed:                             // x0: the error of the call that failed
    add x1, x19, #plain_line - words
    mov x2, #lines_end - plain_line
    cmn x0, #EACCES                 // refused: memory files may not be executed here
    ccmn x0, #EPERM, #4, ne         // (EACCES or EPERM)
    b.ne say
    add x1, x19, #noexec_line - words
    mov x2, #room_line - noexec_line
    b say
file_size_limit:                    // the SIGXFSZ handler, entered from a write with x19
    add x1, x19, #room_line - words
    mov x2, #plain_line - room_line
say:                                // write(2, x1, x2): the line; exit(1)
    mov x0, #STDERR
    mov x8, #__NR_write
    svc #0
    mov x0, #1
    mov x8, #__NR_exit
    svc #0

    // The words, which the packer takes from this section and codes after the image:
    // decoded, they start where the image ends, and x19 keeps that place.
    .section .words, "", %progbits
words:
#include "unpack_words.inc"
fd_folder:                          // the memory file's folder, where execveat is missing
    .ascii "/proc/self/fd/"
fd_folder_end:
    .if fd_folder_end - fd_folder > 16
    .error "the folder is copied as sixteen bytes"
    .endif
words_end:
    .set words_bytes, words_end - words

    .section .note.GNU-stack, "", %progbits
