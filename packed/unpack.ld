/* The unpacker's layout: one segment, from the headers on, that the kernel maps with
   the payload the packer appends to the file; then room for that payload, the image
   it decodes to, and the decoder's table, aligned for huge pages. Everything after the
   code costs nothing in the file. */
ENTRY(_start)

PHDRS {
  all PT_LOAD FILEHDR PHDRS FLAGS(7);
}

SECTIONS {
  . = 0x10000 + SIZEOF_HEADERS;
  .text : { *(.text.start) *(.text .text.*) } :all
  payload = .;
  . = . + payload_room;
  .bss : {
    image = .;                      /* the zero history, then the image */
    . = . + image_room;
    . = ALIGN(0x200000);
    table = .;
    . = . + table_bytes;
  } :all

  /DISCARD/ : { *(.note*) *(.comment) *(.eh_frame*) }
}
