// The Linux system interface that the assembly of packed/ uses (unpack.S and start.S of
// every processor): system call numbers, errors, flags and signals come from the system's
// own kernel headers, for the processor compiled for; those headers give the few below
// only beside C declarations, so they are named here once. For the C preprocessor on .S
// files: only macros.
#pragma once

#ifndef __ASSEMBLY__
#define __ASSEMBLY__ // the kernel's headers then leave out their C declarations
#endif
#include <asm/errno.h>
#include <asm/mman.h>
#include <asm/signal.h>
#include <asm/unistd.h>
#include <linux/memfd.h>

#ifndef MFD_EXEC
#define MFD_EXEC 0x10 // known to Linux 6.3 and later, whose headers name it
#endif
#define AT_EMPTY_PATH 0x1000 // linux/fcntl.h
#define PR_SET_NAME 15       // linux/prctl.h
#define SIGSET_BYTES 8       // the kernel's signal mask: a bit for each of its 64 signals
#define STDERR 2
