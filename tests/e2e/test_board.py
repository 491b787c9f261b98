"""The road of one clock trial with the Wii Balance Board as the platform:
Steplink.ini chooses the board, and the board is a pipe into which the test
writes what the kernel's input device would send, a hundred frames a
second: the four corner loads of a patient of 70 kg whose centre of
pressure goes where the trial needs it."""

import errno
import os
import struct
import sys
import threading
import time

import e2e_lib as e2e
import test_trial

EV_SYN, EV_ABS = 0x00, 0x03
SYN_REPORT = 0
# Top right, bottom right, top left, bottom left: the board's four axes.
ABS_HAT0X, ABS_HAT0Y, ABS_HAT1X, ABS_HAT1Y = 0x10, 0x11, 0x12, 0x13
SPAN_X_MM, SPAN_Y_MM = 433.0, 238.0


def record(kind, code, value):
    """One struct input_event: the time (unused by the driver), type, code, value."""
    return struct.pack("@llHHi", 0, 0, kind, code, value)


def frame(total_kg, right_mm, forward_mm):
    """The corners' loads (10 g) whose centre of pressure is right_mm right
    of the board's centre and forward_mm forward of it."""
    total = total_kg * 100
    r = 0.5 + right_mm / SPAN_X_MM
    f = 0.5 + forward_mm / SPAN_Y_MM
    loads = {ABS_HAT0X: r * f, ABS_HAT0Y: r * (1 - f), ABS_HAT1X: (1 - r) * f,
             ABS_HAT1Y: (1 - r) * (1 - f)}
    return b"".join(record(EV_ABS, code, round(total * share))
                    for code, share in loads.items()) + record(EV_SYN, SYN_REPORT, 0)


class BoardFeeder:
    """The kernel's side of the board's device: a hundred frames a second of
    the latest position, from when the program opens the device on."""

    def __init__(self, path, centre, mm_per_sensor):
        self.path, self.centre, self.mm = path, centre, mm_per_sensor
        self.target = centre
        self.stopping = threading.Event()
        self.frames = 0
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def send_cog(self, x, y):
        """The position in sensor units, as the pad would send it."""
        self.target = (x, y)

    def run(self):
        fd = -1
        while fd < 0 and not self.stopping.is_set():
            try:
                fd = os.open(self.path, os.O_WRONLY | os.O_NONBLOCK)
            except OSError as error:
                if error.errno != errno.ENXIO:  # nobody reads the board yet
                    raise
                time.sleep(0.05)
        if fd < 0:
            return
        os.set_blocking(fd, True)
        try:
            while not self.stopping.wait(0.01):
                x, y = self.target
                # Right is a larger X; forward a smaller Y (up on the screen).
                os.write(fd, frame(70, (x - self.centre[0]) * self.mm,
                                   (self.centre[1] - y) * self.mm))
                self.frames += 1
        except BrokenPipeError:
            pass  # the program closed the board
        finally:
            os.close(fd)

    def stop(self):
        self.stopping.set()
        self.thread.join(5)


class BoardTrialTest(test_trial.TrialTest):
    PLATFORM = "BalanceBoard"

    def setUp(self):
        super().setUp()
        install = self.install
        install.set_ini("Steplink.ini", "Plate", "Driver", "BalanceBoard")
        install.set_ini("Steplink.ini", "BalanceBoard", "Device", "board.events")
        fifo = os.path.join(install.dir, "board.events")
        os.mkfifo(fifo)
        sensors = (float(install.ini_value("Steplink.ini", "BalanceBoard", "SensorsX", "48")),
                   float(install.ini_value("Steplink.ini", "BalanceBoard", "SensorsY", "48")))
        mm = 10 * float(install.ini_value("Steplink.ini", "BalanceBoard", "CmPerSensor", "0.5"))
        self.feeder = BoardFeeder(fifo, (sensors[0] / 2, sensors[1] / 2), mm)
        install.send_cog = self.feeder.send_cog

    def tearDown(self):
        self.feeder.stop()
        super().tearDown()

    def test_one_clock_trial(self):
        super().test_one_clock_trial()
        self.assertGreater(self.feeder.frames, 100)
        log = self.install.log_lines()
        self.assertTrue(any(line.startswith("Steplink board: reading ") and
                            line.endswith("board.events (a stream of input events)")
                            for line in log), log)


if __name__ == "__main__":
    e2e.main()
