"""The road of one trial, gone as a therapist and a patient go it: log in,
pick a patient, choose a game, save the initial position, choose a level
and play it to its end by leaning towards each ball or target in turn (the
CoG as the pad sends it), answer No to the game-over question and close the
game window. The trial is then stored for that patient and listed in the
history. One road for the clock, one for the target game.

The windows are looked at, not asked: buttons, rows, the playfield and the
ball to touch are found on screenshots by their shapes and colours."""

import datetime
import os
import statistics
import subprocess
import sys
import tempfile
import time
import unittest

import e2e_lib as e2e

CONFIRMATION = r"^ Confirmation\.\.\.$"
CLOCK_TYPE, TARGET_TYPE = 1, 2
# The clock's PARAM fields (1-based), as the level editor writes them.
MOVEMENT, BALL_NB, TARGET_COLOR = 2, 15, 17
# The target's: the grid, the return to the centre, the delay, the target
# colour.
TARGET_GRID, TARGET_CENTER, TARGET_BALL_TIME, TARGET_TARGET_COLOR = 1, 4, 11, 13
ABSOLUTE_MODES = (0, 2)


# ---------------------------------------------------------------- looking


def differs(a, b, amount):
    return abs(a[0] - b[0]) + abs(a[1] - b[1]) + abs(a[2] - b[2]) > amount


def clusters(flags, gap):
    """Runs of true flags, joined across gaps of up to `gap` false ones:
    (first, last) index pairs."""
    found, start, last = [], None, None
    for i, flag in enumerate(flags):
        if not flag:
            continue
        if start is None:
            start = i
        elif i - last > gap + 1:
            found.append((start, last))
            start = i
        last = i
    if start is not None:
        found.append((start, last))
    return found


def ink_clusters(pic, x0, x1, y0, y1, background, gap=8, amount=60):
    """Groups of columns in [x0, x1) that show something other than the
    background between rows y0 and y1: words, icons, buttons."""
    flags = [any(differs(pic.at(x, y), background, amount) for y in range(y0, y1 + 1))
             for x in range(x0, x1)]
    return [(x0 + a, x0 + b) for a, b in clusters(flags, gap)]


def toolbar(pic):
    """The items of the topmost toolbar with separators, in groups: what
    stands between two separators, and after the last. Each item is the
    middle of its text or icon, in window pixels."""
    lines = []
    for x in range(1, pic.width - 2):
        run = 0
        for y in range(0, pic.height // 3):
            here, left, right = pic.at(x, y), pic.at(x - 1, y), pic.at(x + 1, y)
            # A separator: a thin line a little darker than both sides.
            if sum(here) + 30 < sum(left) and sum(here) + 30 < sum(right) and sum(here) > 450:
                run += 1
                continue
            # Taller than the tabs' edges: the toolbars hold icons.
            if run >= 30:
                lines.append((x, y - run, y - 1))
            run = 0
    if not lines:
        return []
    top = min(line[1] for line in lines)
    row = sorted(line for line in lines if abs(line[1] - top) <= 2)
    y0, y1 = row[0][1], row[0][2]
    background = pic.at(row[0][0] + 4, y0)
    groups = []
    for i, (x, _, _) in enumerate(row):
        end = row[i + 1][0] - 2 if i + 1 < len(row) else pic.width - 4
        groups.append([((a + b) // 2, (y0 + y1) // 2)
                       for a, b in ink_clusters(pic, x + 3, end, y0, y1, background)])
    return groups


def list_rows(pic, x0, x1):
    """The middles (y) of the rows of a list between x0 and x1: the rows are
    told apart by the 1-pixel lines under them, the most frequent line
    colour being the rows' own."""
    by_colour = {}
    for y in range(1, pic.height - 1):
        counts = {}
        for x in range(x0, x1, 2):
            colour = pic.at(x, y)
            if colour != pic.at(x, y - 1) and colour != pic.at(x, y + 1):
                counts[colour] = counts.get(colour, 0) + 1
        if counts:
            colour, count = max(counts.items(), key=lambda item: item[1])
            if count * 2 >= 0.8 * (x1 - x0):
                by_colour.setdefault(colour, []).append(y)
    if not by_colour:
        return []
    lines = max(by_colour.values(), key=len)
    if len(lines) < 2:
        return []
    spacing = statistics.median(b - a for a, b in zip(lines, lines[1:]))
    return [int(y - spacing / 2) for y in lines]


def longest_run(flags, gap=3):
    best, start, last = (0, -1), None, None
    for i, flag in enumerate(flags):
        if not flag:
            continue
        if start is None or i - last > gap + 1:
            start = i
        last = i
        if last - start > best[1] - best[0]:
            best = (start, last)
    return best


def playfield(pic, colour):
    """The playfield panel (left, top, width, height): the largest area of
    the playfield colour, the cross lines through it allowed, with the
    panel's sunken frame around it."""
    bx = (0, -1)
    for y in range(0, pic.height, 8):
        run = longest_run([pic.at(x, y) == colour for x in range(pic.width)])
        if run[1] - run[0] > bx[1] - bx[0]:
            bx = run
    if bx[1] - bx[0] < 200:
        return None
    by = (0, -1)
    for x in range(bx[0], bx[1], 8):
        run = longest_run([pic.at(x, y) == colour for y in range(pic.height)])
        if run[1] - run[0] > by[1] - by[0]:
            by = run
    (x0, x1), (y0, y1) = bx, by
    window = pic.at(1, pic.height - 2)
    mid_x, mid_y = (x0 + x1) // 2, (y0 + y1) // 2
    for _ in range(4):
        if x0 > 0 and differs(pic.at(x0 - 1, mid_y), window, 20):
            x0 -= 1
        if x1 < pic.width - 1 and differs(pic.at(x1 + 1, mid_y), window, 20):
            x1 += 1
        if y0 > 0 and differs(pic.at(mid_x, y0 - 1), window, 20):
            y0 -= 1
        if y1 < pic.height - 1 and differs(pic.at(mid_x, y1 + 1), window, 20):
            y1 += 1
    return x0, y0, x1 - x0 + 1, y1 - y0 + 1


def same_hue(pixel, colour):
    """Whether a pixel of a shaded ball picture is of the colour's hue:
    its channels in the proportions of the colour's."""
    top = max(pixel)
    if top < 100:
        return False
    reference = max(colour) or 1
    return all(abs(p / top - c / reference) < 0.35 for p, c in zip(pixel, colour))


def blob(pic, field, colour, step=2, least=30):
    """The middle of the pixels of the colour's hue on the playfield, in
    playfield pixels; None when there are too few."""
    x0, y0, w, h = field
    sx = sy = n = 0
    for y in range(y0 + 2, y0 + h - 2, step):
        for x in range(x0 + 2, x0 + w - 2, step):
            if same_hue(pic.at(x, y), colour):
                sx, sy, n = sx + x, sy + y, n + 1
    if n < least:
        return None
    return sx / n - x0, sy / n - y0


def buttons_below(pic, field):
    """The buttons under the playfield, left to right: (x, y) middles."""
    x0, y0, w, h = field
    window = pic.at(1, pic.height - 2)
    rows = [y for y in range(y0 + h + 2, pic.height)
            if any(differs(pic.at(x, y), window, 30) for x in range(0, pic.width, 2))]
    if not rows:
        return []
    top = bottom = rows[0]
    while bottom + 1 in rows:
        bottom += 1
    return [((a + b) // 2, (top + bottom) // 2)
            for a, b in ink_clusters(pic, 0, pic.width, top, bottom, window, gap=4, amount=30)]


def items_above(pic, field):
    """The label, the level selector and the score above the playfield."""
    window = pic.at(1, pic.height - 2)
    top, bottom = 2, field[1] - 3
    return [((a + b) // 2, (top + bottom) // 2)
            for a, b in ink_clusters(pic, 0, pic.width, top, bottom, window, gap=8, amount=30)]


def darkest(pic, x, y, reach=20):
    return min(sum(pic.at(i, j)) for i in range(max(0, x - reach), min(pic.width, x + reach))
               for j in range(max(0, y - 8), min(pic.height, y + 8)))


def highlighted(pixel):
    r, g, b = pixel
    return b > 150 and b - r > 80


def selected_row(pic, x_limit):
    """The selected row of a list in the left part of a window: (x0, x1,
    top, bottom) of its highlight, or None."""
    for y in range(pic.height):
        a, b = longest_run([highlighted(pic.at(x, y)) for x in range(0, x_limit)], gap=2)
        if b - a >= 150:
            break
    else:
        return None

    def mostly_highlighted(row):
        # Texts on the highlight leave most of it showing.
        return sum(highlighted(pic.at(x, row)) for x in range(a, b + 1)) >= 0.4 * (b - a + 1)
    top = bottom = y
    while bottom + 1 < pic.height and mostly_highlighted(bottom + 1):
        bottom += 1
    return a, b, top, bottom


# ---------------------------------------------------------------- the test


def colour_of(value):
    """A stored colour value (red in the low byte) as RGB."""
    return value & 255, (value >> 8) & 255, (value >> 16) & 255


class TrialTest(e2e.InstallationTest):
    # The section of Steplink.ini that holds the platform's sensor counts.
    PLATFORM = "Simulator"
    # -- what the installation holds

    def patients_in_picker_order(self):
        with self.install.database() as db:
            return db.execute("SELECT PK_PAT, NOM, PRENOM FROM Patient "
                              "ORDER BY NOM, PRENOM").fetchall()

    def trials(self, patient=None, game_type=CLOCK_TYPE):
        with self.install.database() as db:
            sql = "SELECT PK_JEU, DATE_JEU, TIME, FK_PAT, TYPE, NIVEAU, SCORE FROM Jeu"
            if patient is None:
                return db.execute(sql + " ORDER BY PK_JEU").fetchall()
            return db.execute(sql + " WHERE FK_PAT=? AND TYPE=? ORDER BY PK_JEU",
                              (patient, game_type)).fetchall()

    def levels(self, game_type):
        """(name, PARAM fields) in the order of the game's level selector."""
        with self.install.database() as db:
            rows = db.execute("SELECT NIVEAU, PARAM FROM ParamJeu WHERE TYPE=?",
                              (game_type,)).fetchall()
        rows.sort(key=lambda row: (row[0].lower(), row[0]))
        return [(name, [""] + param.split(";")) for name, param in rows]

    def colour_setting(self, section, key, default):
        value = int(self.install.ini_value("Config/Balvoro.ini", section, key, str(default)))
        self.assertGreaterEqual(value, 0, "a system colour cannot be looked for")
        return colour_of(value)

    # -- looking at the windows

    def look(self, window):
        return e2e.Picture(self.env, window)

    def wait_toolbar(self, window, shape, timeout=15):
        """Waits until the window's toolbar shows groups of these sizes."""
        seen = []

        def ready():
            groups = toolbar(self.look(window))
            seen[:] = [len(g) for g in groups]
            return groups if seen == shape else None
        try:
            return e2e.wait_until(ready, timeout, 0.3, "a toolbar of %s items" % (shape,))
        except AssertionError as error:
            raise AssertionError("%s (seen: %s)" % (error, seen)) from None

    def wait_gone(self, caption, timeout=15):
        e2e.wait_until(lambda: not e2e.find_windows(self.env, caption), timeout,
                       what="window %s to close" % caption)

    # -- the roads

    def keeping_the_screen(self, road):
        try:
            road()
        except unittest.SkipTest:
            raise
        except Exception:
            # What the screen showed, kept for whoever reads the failure.
            path = os.path.join(tempfile.gettempdir(), "velunor-e2e-trial-failure.png")
            e2e.screenshot(self.env, path)
            print("screen at the failure: " + path, file=sys.stderr)
            raise

    def test_one_clock_trial(self):
        self.keeping_the_screen(self.road_of_one_clock_trial)

    def test_one_target_trial(self):
        self.keeping_the_screen(self.road_of_one_target_trial)

    def plate(self):
        """The CoG at rest and the CoG range that reaches the playfield's
        edge, from the installation's settings."""
        install = self.install
        sensors = float(install.ini_value("Steplink.ini", self.PLATFORM, "SensorsX", "48"))
        rest = (sensors / 2, float(install.ini_value("Steplink.ini", self.PLATFORM, "SensorsY",
                                                      "48")) / 2)
        delta = (float(install.ini_value("Config/Balvoro.ini", "Sensibilite", "DeltaX", "0")),
                 float(install.ini_value("Config/Balvoro.ini", "Sensibilite", "DeltaY", "0")))
        self.assertTrue(delta[0] > 0 and delta[1] > 0, "the CoG must move the cursor")
        return rest, delta

    def patient_without_trials(self, game_type):
        """A patient of the list other than the first (the one current at
        start), with no trial of this game yet: the history then lists
        exactly the trial played here. Its row in the picker, and its key."""
        patients = self.patients_in_picker_order()
        row = next((i for i, p in enumerate(patients)
                    if i > 0 and not self.trials(p[0], game_type)), None)
        self.assertIsNotNone(row, "the demo has a patient without trials of game %d" % game_type)
        return row, patients[row][0]

    def to_the_exercises(self, program, game_type, row):
        """Logs in, picks the patient of `row` and chooses the game: the
        main window, its exercise toolbar groups."""
        env = self.env
        e2e.login(env, program, "THERAPIST", "balance1")
        main = e2e.wait_window(env, "^Velunor$")
        # The splash stays open after start-up until its OK is pressed.
        about = e2e.wait_window(env, "^A propos de ")
        e2e.key(env, about, "Return")
        self.wait_gone("^A propos de ")

        # Patient page: Search, the patient's row, OK.
        groups = self.wait_toolbar(main, [2])
        e2e.click(env, main, *groups[0][0])
        picker = e2e.wait_window(env, "^Loading$")
        # The patients' list fills the left half, the trials' the right.
        left, right = 20, self.look(picker).width // 2 - 40

        def patient_rows():
            found = list_rows(self.look(picker), left, right)
            return found if len(found) > row else None
        rows = e2e.wait_until(patient_rows, 10, 0.3, "the patient list")
        e2e.click(env, picker, left + 30, rows[row])
        time.sleep(0.3)
        e2e.key(env, picker, "alt+o")
        self.wait_gone("^Loading$")

        # Exercises page: the game, which enables Start.
        e2e.key(env, main, "ctrl+Tab")
        groups = self.wait_toolbar(main, [5, 2])
        e2e.click(env, main, *groups[0][game_type])
        start = groups[1][1]
        e2e.wait_until(lambda: darkest(self.look(main), *start) < 150, 10, 0.2,
                       "Start enabled by the choice of a game")
        before = self.look(main)
        # No trial of the game yet: the history lists no row, so none is selected.
        self.assertIsNone(selected_row(before, before.width // 2), "no trial of the game listed yet")
        return main, groups

    def to_the_game(self, main, start, rest, caption, background):
        """Start, the initial position saved with the patient standing still
        in the middle of the plate: the game window and its playfield."""
        env, install = self.env, self.install
        install.send_cog(*rest)
        e2e.click(env, main, *start)
        init = e2e.wait_window(env, "^Init position$")
        install.send_cog(*rest)
        time.sleep(0.8)  # a few of the dialog's 150 ms readings
        e2e.key(env, init, "alt+s")
        self.wait_gone("^Init position$")

        game = e2e.wait_window(env, caption)
        field = e2e.wait_until(lambda: playfield(self.look(game), background), 15, 0.3,
                               "the playfield")
        return game, field

    def choose_level_and_start(self, game, field, level_index):
        """Opens the selector, goes to the level, Enter; then Start. The
        buttons under the playfield: Start, Stop, Quit."""
        env = self.env
        above = e2e.wait_until(lambda: (lambda a: a if len(a) >= 2 else None)(
            items_above(self.look(game), field)), 10, 0.3, "the level selector")
        e2e.click(env, game, *above[1])
        time.sleep(0.5)
        e2e.xdo(env, "key", "Home")
        for _ in range(level_index):
            time.sleep(0.1)
            e2e.xdo(env, "key", "Down")
        time.sleep(0.1)
        e2e.xdo(env, "key", "Return")
        time.sleep(0.5)
        buttons = e2e.wait_until(lambda: (lambda b: b if len(b) == 3 else None)(
            buttons_below(self.look(game), field)), 10, 0.3, "Start, Stop and Quit")
        e2e.click(env, game, *buttons[0])
        e2e.wait_until(lambda: darkest(self.look(game), *buttons[1]) < 150, 10, 0.2,
                       "Stop enabled by Start")
        return buttons

    def cog_at(self, field, rest, delta, x, y):
        # The inverse of the mapping of the CoG onto the playfield.
        return (rest[0] - delta[0] + 2 * delta[0] * x / field[2],
                rest[1] - delta[1] + 2 * delta[1] * y / field[3])

    def play(self, game, field, colour, lean_to, back_to_centre, limit_s):
        """Leans towards the blob of `colour` (`lean_to` a playfield point)
        until it moves on, and back to the centre between two, until the
        game-over question: the number of touches and the seconds played."""
        env = self.env
        playing = time.monotonic()

        def over():
            return bool(e2e.find_windows(env, CONFIRMATION))

        touched = 0
        while not over():
            self.assertLess(time.monotonic() - playing, limit_s,
                            "the level ends within %d s" % limit_s)
            ball = blob(self.look(game), field, colour)
            if ball is None:
                time.sleep(0.2)
                continue
            lean_to(*ball)

            def moved_on():
                if over():
                    return True
                now = blob(self.look(game), field, colour)
                return now is None or abs(now[0] - ball[0]) + abs(now[1] - ball[1]) > 20
            try:
                e2e.wait_until(moved_on, 3, 0.1, "the ball touched")
                touched += 1
            except AssertionError:
                pass  # not touched (a pending return?): the centre, then again
            if not over():
                back_to_centre()
        return touched, time.monotonic() - playing

    def finish(self, program, main, game, caption, buttons, rest):
        """No to "Game over ! Do you want to play again ?", then Quit."""
        env = self.env
        question = e2e.wait_window(env, CONFIRMATION)
        e2e.key(env, question, "Escape")
        self.wait_gone(CONFIRMATION)
        self.install.send_cog(*rest)
        e2e.wait_until(lambda: darkest(self.look(game), *buttons[2]) < 150, 10, 0.2,
                       "Quit enabled after No")
        e2e.click(env, game, *buttons[2])
        self.wait_gone(caption)

    def check_stored(self, patient, game_type, level_name, stored_before, played_s, today):
        """One new row: the patient, the game, the level, the seconds."""
        stored = self.trials()
        self.assertEqual(len(stored), stored_before + 1)
        mine = self.trials(patient, game_type)
        self.assertEqual(len(mine), 1)
        _, date, clock_time, fk_pat, trial_type, level, score = mine[0]
        self.assertEqual(mine[0], stored[-1])
        self.assertEqual((fk_pat, trial_type, level), (patient, game_type, level_name))
        self.assertRegex(score, r"^[0-9]+$")
        self.assertLessEqual(int(score), played_s + 1)
        self.assertIn(date, {d.strftime("%m/%d/%Y")
                             for d in (today, datetime.date.today())})
        self.assertRegex(clock_time, r"^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$")
        return int(score)

    def check_listed_and_quit(self, program, main):
        """The history lists the trial: one row, its four cells filled."""
        env = self.env

        def listed():
            pic = self.look(main)
            selection = selected_row(pic, pic.width // 2)
            return selection and self.row_texts(pic, selection) >= 4 and \
                not self.text_below(pic, selection)
        e2e.wait_until(listed, 10, 0.3, "the trial in the history")
        e2e.screenshot(env, self.install.dir + "/history.png")

        self.assertEqual(program.messages(), [])
        e2e.key(env, main, "alt+f", "q")
        self.assertEqual(program.wait_exit(20), 0)

    def road_of_one_clock_trial(self):
        began = time.monotonic()
        rest, delta = self.plate()
        background = self.colour_setting("General", "BackGround_Color", 0)
        row, patient = self.patient_without_trials(CLOCK_TYPE)
        # A level on which the character follows the cursor itself.
        levels = self.levels(CLOCK_TYPE)
        level_index = next((i for i, (_, f) in enumerate(levels)
                            if int(f[MOVEMENT]) in ABSOLUTE_MODES), None)
        self.assertIsNotNone(level_index, "the demo has an absolute clock level")
        level_name, fields = levels[level_index]
        balls = int(fields[BALL_NB]) if 0 <= int(fields[BALL_NB]) <= 16 else 5
        target_colour = colour_of(int(fields[TARGET_COLOR]))
        stored_before = len(self.trials())

        program = self.install.start()
        main, groups = self.to_the_exercises(program, CLOCK_TYPE, row)
        game, field = self.to_the_game(main, groups[1][1], rest, "^Clock$", background)
        buttons = self.choose_level_and_start(game, field, level_index)
        today = datetime.date.today()

        def back_to_centre():
            # A corner of the character on the centre marker.
            self.install.send_cog(*self.cog_at(field, rest, delta,
                                               field[2] / 2 + 14, field[3] / 2 + 16))
            time.sleep(0.5)

        touched, played_s = self.play(
            game, field, target_colour,
            lambda x, y: self.install.send_cog(*self.cog_at(field, rest, delta, x, y)),
            back_to_centre, 90)
        self.assertEqual(touched, balls, "one touch per ball")
        self.finish(program, main, game, "^Clock$", buttons, rest)
        self.check_stored(patient, CLOCK_TYPE, level_name, stored_before, played_s, today)
        self.check_listed_and_quit(program, main)
        self.assertLess(time.monotonic() - began, 180)
        return patient, played_s

    def test_clock_trial_keeps_its_sway(self):
        """The clock's road, on the simulated platform with a real person's
        sway replayed around the position the pad sets: the trial keeps its
        samples beside its row, and the setup tool exports them as the CSV
        of a trial's samples, in centimetres as the platform's section of
        Steplink.ini gives them."""
        install = self.install
        replayed = self.PLATFORM == "Simulator"
        if replayed:
            install.set_ini("Steplink.ini", "Simulator", "Trace",
                            "Config/sway/bds02_young_eo_firm.csv")
            # Two centimetres a sensor unit: the recorded sway moves the
            # cursor a little.
            cm_per_unit = "2"
        else:
            # The platform's own scale, written out.
            cm_per_unit = install.ini_value("Steplink.ini", self.PLATFORM, "CmPerSensor", "0.5")
        install.set_ini("Steplink.ini", self.PLATFORM, "CmPerSensor", cm_per_unit)
        patient, played_s = None, None

        def road():
            nonlocal patient, played_s
            patient, played_s = self.road_of_one_clock_trial()
        self.keeping_the_screen(road)

        trial = self.trials(patient, CLOCK_TYPE)[0][0]
        with install.database() as db:
            rows = db.execute(
                "SELECT FK_JEU, NB, length(SAMPLES), CM_PER_UNIT FROM Sway").fetchall()
        stored = [r for r in rows if r[0] == trial]
        self.assertEqual(len(stored), 1, "one row of samples for the trial: %s" % rows)
        self.assertEqual(stored[0][3], float(cm_per_unit), "the scale the trial was recorded in")
        count = stored[0][1]
        # A sample every 20 ms while the trial ran, give or take the start
        # and the end of the acquisition.
        self.assertGreater(count, played_s * 50 * 0.6)
        self.assertLess(count, (played_s + 2) * 50 * 1.1)
        self.assertEqual(stored[0][2], 8 + 9 * count, "one byte of time per sample at 20 ms")

        run = subprocess.run([os.path.join(install.dir, "balvoro-admin"), "export", "samples",
                              str(trial)], env=self.env, capture_output=True, check=True)
        lines = run.stdout.decode().split("\r\n")
        self.assertEqual(lines[0], "time_s,x_cm,y_cm")
        self.assertEqual(lines[-1], "", "every record ends with CRLF")
        samples = [line.split(",") for line in lines[1:-1]]
        self.assertEqual(len(samples), count)
        self.assertEqual(samples[0][0], "0.000")
        times = [float(t) for t, _, _ in samples]
        self.assertEqual(times, sorted(times))
        self.assertLess(abs(times[-1] - played_s), 3)
        if replayed:
            # The replayed sway: the centimetres of a standing person, not
            # the pad's few positions.
            self.assertGreater(len({x for _, x, _ in samples}), count // 4)
        rest, _ = self.plate()
        xs = [float(x) / float(cm_per_unit) for _, x, _ in samples]
        self.assertLess(abs(statistics.median(xs) - rest[0]), 12)

        # The trial keeps the scale it was recorded in when Steplink.ini
        # gives the platform no scale any more.
        install.set_ini("Steplink.ini", self.PLATFORM, "CmPerSensor", "")
        again = subprocess.run([os.path.join(install.dir, "balvoro-admin"), "export", "samples",
                                str(trial)], env=self.env, capture_output=True, check=True)
        self.assertEqual(again.stdout, run.stdout)

    def open_and_close_target_editor(self, main, parameters):
        """Parameters opens the target level editor; closing it builds the
        target levels the game lists."""
        env = self.env
        e2e.click(env, main, *parameters)
        editor = e2e.wait_window(env, "^Parameters of Target$")
        e2e.key(env, editor, "Escape")
        self.wait_gone("^Parameters of Target$")

    def road_of_one_target_trial(self):
        began = time.monotonic()
        rest, delta = self.plate()
        background = self.colour_setting("General", "BackGround_Color", 0)
        row, patient = self.patient_without_trials(TARGET_TYPE)
        levels = self.levels(TARGET_TYPE)
        level_index = next((i for i, (_, f) in enumerate(levels)
                            if int(f[MOVEMENT]) in ABSOLUTE_MODES), None)
        self.assertIsNotNone(level_index, "the demo has an absolute target level")
        level_name, fields = levels[level_index]
        grid = fields[TARGET_GRID]
        targets = sum(1 for i in range(0, len(grid) - 1, 2)
                      if grid[i] != "x" and grid[i + 1] != "x")
        self.assertGreater(targets, 0)
        center = int(fields[TARGET_CENTER]) != 0
        ball_time = max(0, int(fields[TARGET_BALL_TIME]))
        target_colour = colour_of(int(fields[TARGET_TARGET_COLOR]))
        stored_before = len(self.trials())

        program = self.install.start()
        main, groups = self.to_the_exercises(program, TARGET_TYPE, row)
        self.open_and_close_target_editor(main, groups[1][0])
        # The game opens with the target levels its editor built.
        game, field = self.to_the_game(main, groups[1][1], rest, "^Target$", background)
        buttons = self.choose_level_and_start(game, field, level_index)
        today = datetime.date.today()

        def back_to_centre():
            # Standing on the centre mark; the next target comes after its
            # delay, wherever the character waits.
            self.install.send_cog(*rest)
            time.sleep(0.6 if center else 0.2)

        touched, played_s = self.play(
            game, field, target_colour,
            lambda x, y: self.install.send_cog(*self.cog_at(field, rest, delta, x, y)),
            back_to_centre, 120)
        self.assertEqual(touched, targets, "one touch per target")
        self.finish(program, main, game, "^Target$", buttons, rest)
        score = self.check_stored(patient, TARGET_TYPE, level_name, stored_before, played_s,
                                  today)
        # Every target after the first came after its delay.
        self.assertGreaterEqual(score + 1, (targets - 1) * ball_time)
        self.check_listed_and_quit(program, main)
        self.assertLess(time.monotonic() - began, 200)

    # -- the history grid

    @staticmethod
    def row_texts(pic, selection):
        """How many separate texts the selected row shows (light on the
        highlight)."""
        x0, x1, top, bottom = selection
        flags = [any(sum(pic.at(x, y)) > 600 and not highlighted(pic.at(x, y))
                     for y in range(top + 3, bottom - 2)) for x in range(x0, x1)]
        return len(clusters(flags, 8))

    @staticmethod
    def text_below(pic, selection):
        """Whether a row under the selected one shows any text."""
        x0, x1, top, bottom = selection
        height = bottom - top + 1
        return any(sum(pic.at(x, y)) < 300
                   for y in range(bottom + 4, min(pic.height, bottom + height))
                   for x in range(x0 + 2, x1 - 2))


if __name__ == "__main__":
    e2e.main()
