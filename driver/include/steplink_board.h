/*
 * The Wii Balance Board platform: what the driver library adds to the driver
 * interface of steplink.h when Steplink.ini says
 *
 *     [Plate]
 *     Driver=BalanceBoard
 *
 * The board is read through the Linux input device that the kernel's
 * hid-wiimote driver creates for it. Its four absolute axes carry the
 * calibrated load of each corner in units of 10 g.
 */
#ifndef STEPLINK_BOARD_H
#define STEPLINK_BOARD_H

#if defined(__GNUC__)
#define STEPLINK_BOARD_EXPORT __attribute__((visibility("default")))
#else
#define STEPLINK_BOARD_EXPORT
#endif

/* The name the kernel gives the board's input device. */
#define STEPLINK_BOARD_DEVICE_NAME "Nintendo Wii Remote Balance Board"
/* The udev rule, shipped beside the program, that lets the user at the
   machine read the board. */
#define STEPLINK_BOARD_UDEV_RULE "70-velunor-balance-board.rules"

#ifdef __cplusplus
extern "C" {
#endif

/* Tests only: looks for the board under `root` instead of "/" (in
   root/proc/bus/input/devices, opening root/dev/input/eventN), from the next
   SLInit on. NULL or "" goes back to "/". */
STEPLINK_BOARD_EXPORT void BoardSetSearchRoot(const char* root);

#ifdef __cplusplus
}
#endif

#endif /* STEPLINK_BOARD_H */
