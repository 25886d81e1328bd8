// decode_keeping_registers(image, payload, table): decode.S takes the table in r14 and
// keeps no register but rsp and r14; this takes the C++ arguments, starts r8d and r9d at
// zero as the decoder needs, and keeps the registers a C++ caller relies on. Returns the
// end of the image.
    .text
    .globl decode_keeping_registers
decode_keeping_registers:
    push %rbx
    push %rbp
    push %r12
    push %r13
    push %r14
    push %r15
    mov %rdx, %r14
    xor %r8d, %r8d                  // the coder's interval, empty
    xor %r9d, %r9d
    call decode
    mov %rdi, %rax
    pop %r15
    pop %r14
    pop %r13
    pop %r12
    pop %rbp
    pop %rbx
    ret

    .section .note.GNU-stack, "", @progbits
