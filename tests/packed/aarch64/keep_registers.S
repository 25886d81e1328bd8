// decode_keeping_registers(image, payload, table): decode.S takes the C arguments as
// they come and keeps x18 up but for x22 and x23; its return value, the end of the
// image, is the C one. This keeps those two and the return address across the call, and
// starts w5 and w6 at zero as the decoder needs. The table has the decoder's room below
// it (AARCH64_RECORDS).
    .text
    .globl decode_keeping_registers
decode_keeping_registers:
    stp x22, x23, [sp, #-32]!
    str x30, [sp, #16]
    mov w5, #0                      // the coder's interval, empty
    mov w6, #0
    bl decode
    ldr x30, [sp, #16]
    ldp x22, x23, [sp], #32
    ret

    .section .note.GNU-stack, "", %progbits
