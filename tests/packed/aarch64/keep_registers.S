// decode_keeping_registers(image, payload, table): decode.S takes the C arguments as
// they come and keeps x18 up but for x22 and x23; its return value, the end of the
// image, is the C one. This keeps those two and the return address across the call.
    .text
    .globl decode_keeping_registers
decode_keeping_registers:
    stp x29, x30, [sp, #-32]!
    stp x22, x23, [sp, #16]
    bl decode
    ldp x22, x23, [sp, #16]
    ldp x29, x30, [sp], #32
    ret

    .section .note.GNU-stack, "", %progbits
