"""The road of one ping-pong game, gone as a therapist and a patient go it:
log in, pick a patient, choose Ping Pong, look at its levels in the level
editor, save the initial position, start the first level and play it by
leaning left and right (the CoG as the pad sends it) until the last ball is
lost, answer No to the game-over question and close the game window. The
game is then stored for that patient and listed in the history.

The windows are looked at, not asked: buttons, rows, the playfield, the
ball and the bat are found on screenshots by their shapes and colours."""

import datetime
import os
import sys
import tempfile
import time

import e2e_lib as e2e
import test_trial as road

CONFIRMATION = r"^ Confirmation\.\.\.$"
PING_PONG_TYPE = 0
# The ball of the game is orange; the spare balls above the playfield too.
BALL = (255, 140, 0)


class PingPongTest(e2e.InstallationTest):
    def look(self, window):
        return e2e.Picture(self.env, window)

    def trials(self, patient=None):
        with self.install.database() as db:
            sql = "SELECT PK_JEU, DATE_JEU, TIME, FK_PAT, TYPE, NIVEAU, SCORE FROM Jeu"
            if patient is None:
                return db.execute(sql + " ORDER BY PK_JEU").fetchall()
            return db.execute(sql + " WHERE FK_PAT=? AND TYPE=? ORDER BY PK_JEU",
                              (patient, PING_PONG_TYPE)).fetchall()

    def first_level(self):
        """The first ping-pong level of the selector: (name, PARAM fields)."""
        with self.install.database() as db:
            rows = db.execute("SELECT NIVEAU, PARAM FROM ParamJeu WHERE TYPE=?",
                              (PING_PONG_TYPE,)).fetchall()
        rows.sort(key=lambda row: (row[0].lower(), row[0]))
        return rows[0][0], rows[0][1].split(";")

    def wait_toolbar(self, window, shape, timeout=15):
        seen = []

        def ready():
            groups = road.toolbar(self.look(window))
            seen[:] = [len(g) for g in groups]
            return groups if seen == shape else None
        try:
            return e2e.wait_until(ready, timeout, 0.3, "a toolbar of %s items" % (shape,))
        except AssertionError as error:
            raise AssertionError("%s (seen: %s)" % (error, seen)) from None

    def wait_gone(self, caption, timeout=15):
        e2e.wait_until(lambda: not e2e.find_windows(self.env, caption), timeout,
                       what="window %s to close" % caption)

    def test_one_ping_pong_game(self):
        try:
            self.road_of_one_game()
        except Exception:
            path = os.path.join(tempfile.gettempdir(), "velunor-e2e-pingpong-failure.png")
            e2e.screenshot(self.env, path)
            print("screen at the failure: " + path, file=sys.stderr)
            raise

    def road_of_one_game(self):
        env = self.env
        install = self.install
        sensors = (float(install.ini_value("Steplink.ini", "Simulator", "SensorsX", "48")),
                   float(install.ini_value("Steplink.ini", "Simulator", "SensorsY", "48")))
        rest = (sensors[0] / 2, sensors[1] / 2)
        delta_x = float(install.ini_value("Config/Balvoro.ini", "Sensibilite", "DeltaX", "0"))
        self.assertGreater(delta_x, 0, "the CoG must move the bat")
        value = int(install.ini_value("Config/Balvoro.ini", "General", "BackGround_Color", "0"))
        background = (value & 255, (value >> 8) & 255, (value >> 16) & 255)

        patients = road.TrialTest.patients_in_picker_order(self)
        row = next((i for i, p in enumerate(patients) if i > 0 and not self.trials(p[0])), None)
        self.assertIsNotNone(row, "the demo has a patient without ping-pong games")
        patient = patients[row][0]
        level_name, fields = self.first_level()
        stored_before = len(self.trials())

        program = install.start()
        e2e.login(env, program, "THERAPIST", "balance1")
        main = e2e.wait_window(env, "^Velunor$")
        about = e2e.wait_window(env, "^A propos de ")
        e2e.key(env, about, "Return")
        self.wait_gone("^A propos de ")

        # Patient page: Search, the patient's row, OK.
        groups = self.wait_toolbar(main, [2])
        e2e.click(env, main, *groups[0][0])
        picker = e2e.wait_window(env, "^Loading$")
        left, right = 20, self.look(picker).width // 2 - 40

        def patient_rows():
            found = road.list_rows(self.look(picker), left, right)
            return found if len(found) > row else None
        rows = e2e.wait_until(patient_rows, 10, 0.3, "the patient list")
        e2e.click(env, picker, left + 30, rows[row])
        time.sleep(0.3)
        e2e.key(env, picker, "alt+o")
        self.wait_gone("^Loading$")

        # Exercises page: Ping Pong; its levels in the level editor.
        e2e.key(env, main, "ctrl+Tab")
        groups = self.wait_toolbar(main, [5, 2])
        e2e.click(env, main, *groups[0][PING_PONG_TYPE])
        parameters, start = groups[1]
        e2e.wait_until(lambda: road.darkest(self.look(main), *start) < 150, 10, 0.2,
                       "Start enabled by the choice of a game")
        e2e.click(env, main, *parameters)
        editor = e2e.wait_window(env, "^Parameters of Ping Pong$")
        time.sleep(0.5)
        e2e.key(env, editor, "Escape")
        self.wait_gone("^Parameters of Ping Pong$")

        # The patient stands still in the middle of the plate.
        install.send_cog(*rest)
        e2e.click(env, main, *start)
        init = e2e.wait_window(env, "^Init position$")
        install.send_cog(*rest)
        time.sleep(0.8)
        e2e.key(env, init, "alt+s")
        self.wait_gone("^Init position$")

        game = e2e.wait_window(env, "^Ping Pong$")
        field = e2e.wait_until(lambda: road.playfield(self.look(game), background), 15, 0.3,
                               "the playfield")
        # Start, Stop, the two readouts and Quit on one line: the first is
        # Start, the second Stop, the last Quit. The first level is chosen.
        buttons = e2e.wait_until(lambda: (lambda b: b if len(b) >= 3 else None)(
            road.buttons_below(self.look(game), field)), 10, 0.3, "Start, Stop and Quit")
        start_button, stop_button, quit_button = buttons[0], buttons[1], buttons[-1]
        e2e.click(env, game, *start_button)
        e2e.wait_until(lambda: road.darkest(self.look(game), *stop_button) < 150, 10, 0.2,
                       "Stop enabled by Start")
        playing = time.monotonic()
        today = datetime.date.today()

        def cog_for(x):
            # The inverse of the mapping of the CoG onto the playfield's width.
            return rest[0] - delta_x + 2 * delta_x * x / field[2], rest[1]

        def over():
            return bool(e2e.find_windows(env, CONFIRMATION))

        # For a while the patient leans to where the ball is, then away
        # from it, left or right, until no ball is left.
        seen_ball = 0
        while not over():
            self.assertLess(time.monotonic() - playing, 180, "the game ends within 3 minutes")
            ball = road.blob(self.look(game), field, BALL, step=3, least=8)
            if ball is None:
                time.sleep(0.1)
                continue
            seen_ball += 1
            if time.monotonic() - playing < 15:
                x = ball[0]
            else:
                x = field[2] * (0.1 if ball[0] > field[2] / 2 else 0.9)
            install.send_cog(*cog_for(x))
            time.sleep(0.1)
        self.assertGreater(seen_ball, 10, "the ball was seen flying")

        # "Game over ! Do you want to play again ?": No.
        question = e2e.wait_window(env, CONFIRMATION)
        e2e.key(env, question, "Escape")
        self.wait_gone(CONFIRMATION)
        install.send_cog(*rest)
        e2e.wait_until(lambda: road.darkest(self.look(game), *quit_button) < 150, 10, 0.2,
                       "Quit enabled after No")
        e2e.click(env, game, *quit_button)
        self.wait_gone("^Ping Pong$")

        # One new row: the patient, ping-pong, the level, the bricks hit.
        stored = self.trials()
        self.assertEqual(len(stored), stored_before + 1)
        mine = self.trials(patient)
        self.assertEqual(len(mine), 1)
        _, date, clock_time, fk_pat, trial_type, level, score = mine[0]
        self.assertEqual((fk_pat, trial_type, level), (patient, PING_PONG_TYPE, level_name))
        self.assertRegex(score, r"^[0-9]+$")
        self.assertIn(date, {d.strftime("%m/%d/%Y") for d in (today, datetime.date.today())})
        self.assertRegex(clock_time, r"^[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$")

        # The history lists it: one row, its four cells filled.
        def listed():
            pic = self.look(main)
            selection = road.selected_row(pic, pic.width // 2)
            return selection and road.TrialTest.row_texts(pic, selection) >= 4 and \
                not road.TrialTest.text_below(pic, selection)
        e2e.wait_until(listed, 10, 0.3, "the game in the history")

        self.assertEqual(program.messages(), [])
        e2e.key(env, main, "alt+f", "q")
        self.assertEqual(program.wait_exit(20), 0)


if __name__ == "__main__":
    e2e.main()
