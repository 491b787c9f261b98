"""The road of one hula-hoop trial: log in, pick a patient, choose
HoolaHoop, look into its level editor, save the initial position, start the
first level and turn the CoG round the middle of the plate (as the pad
sends it) until the level's time is up; the game-over question stands at
the top of the screen above the coloured surface; No, Quit. The trial is
then stored with its score for that patient and listed in the history.

The windows are looked at, not asked: buttons, rows and the playfield are
found on screenshots by their shapes and colours."""

import math
import os
import sys
import tempfile
import time

import e2e_lib as e2e
import test_trial as road

CONFIRMATION = r"^ Confirmation\.\.\.$"
HOOP_TYPE = 3
# The hula-hoop's PARAM fields (1-based).
ACQ_TIME, SURFACE_COLOR = 1, 4


class HoopTest(e2e.InstallationTest):
    # What the clock's road looks at is looked at the same way here.
    look = road.TrialTest.look
    wait_toolbar = road.TrialTest.wait_toolbar
    wait_gone = road.TrialTest.wait_gone
    row_texts = staticmethod(road.TrialTest.row_texts)
    text_below = staticmethod(road.TrialTest.text_below)
    colour_setting = road.TrialTest.colour_setting
    patients_in_picker_order = road.TrialTest.patients_in_picker_order

    def trials(self, patient=None):
        with self.install.database() as db:
            sql = "SELECT PK_JEU, FK_PAT, TYPE, NIVEAU, SCORE FROM Jeu"
            if patient is None:
                return db.execute(sql + " ORDER BY PK_JEU").fetchall()
            return db.execute(sql + " WHERE FK_PAT=? AND TYPE=? ORDER BY PK_JEU",
                              (patient, HOOP_TYPE)).fetchall()

    def hoop_levels(self):
        """(name, PARAM fields) in the order of the game's level selector."""
        with self.install.database() as db:
            rows = db.execute("SELECT NIVEAU, PARAM FROM ParamJeu WHERE TYPE=?",
                              (HOOP_TYPE,)).fetchall()
        rows.sort(key=lambda row: (row[0].lower(), row[0]))
        return [(name, [""] + param.split(";")) for name, param in rows]

    def test_one_hoop_trial(self):
        try:
            self.road_of_one_trial()
        except Exception:
            path = os.path.join(tempfile.gettempdir(), "velunor-e2e-hoop-failure.png")
            e2e.screenshot(self.env, path)
            print("screen at the failure: " + path, file=sys.stderr)
            raise

    def road_of_one_trial(self):
        env = self.env
        install = self.install
        rest = (float(install.ini_value("Steplink.ini", "Simulator", "SensorsX", "48")) / 2,
                float(install.ini_value("Steplink.ini", "Simulator", "SensorsY", "48")) / 2)
        marge = (float(install.ini_value("Config/Balvoro.ini", "Sensibilite", "MargeHHoopX", "0")),
                 float(install.ini_value("Config/Balvoro.ini", "Sensibilite", "MargeHHoopY", "0")))
        self.assertTrue(marge[0] > 0 and marge[1] > 0, "the CoG must move the hoop's cursor")
        background = self.colour_setting("General", "BackGround_Color", 0)

        patients = self.patients_in_picker_order()
        row = next((i for i, p in enumerate(patients) if i > 0 and not self.trials(p[0])), None)
        self.assertIsNotNone(row, "the demo has a patient without hula-hoop trials")
        patient = patients[row][0]
        levels = self.hoop_levels()
        self.assertTrue(levels, "the demo has hula-hoop levels")
        level_name, fields = levels[0]
        seconds = int(fields[ACQ_TIME])
        value = int(fields[SURFACE_COLOR])
        colour = (value & 255, (value >> 8) & 255, (value >> 16) & 255)
        self.assertLessEqual(seconds, 40, "a short first level")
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

        # Exercises page: HoolaHoop; its level editor opens and closes.
        e2e.key(env, main, "ctrl+Tab")
        groups = self.wait_toolbar(main, [5, 2])
        e2e.click(env, main, *groups[0][HOOP_TYPE])
        parameters, start = groups[1][0], groups[1][1]
        e2e.wait_until(lambda: road.darkest(self.look(main), *start) < 150, 10, 0.2,
                       "Start enabled by the choice of a game")
        e2e.click(env, main, *parameters)
        editor = e2e.wait_window(env, "^Parameters of HoolaHoop$")
        time.sleep(0.5)
        e2e.key(env, editor, "Escape")
        self.wait_gone("^Parameters of HoolaHoop$")

        # The patient stands still in the middle of the plate.
        install.send_cog(*rest)
        e2e.click(env, main, *start)
        init = e2e.wait_window(env, "^Init position$")
        install.send_cog(*rest)
        time.sleep(0.8)
        e2e.key(env, init, "alt+s")
        self.wait_gone("^Init position$")

        game = e2e.wait_window(env, "^HoolaHoop$")
        field = e2e.wait_until(lambda: road.playfield(self.look(game), background), 15, 0.3,
                               "the playfield")
        buttons = e2e.wait_until(lambda: (lambda b: b if len(b) == 3 else None)(
            road.buttons_below(self.look(game), field)), 10, 0.3, "Start, Stop and Quit")
        e2e.click(env, game, *buttons[0])
        e2e.wait_until(lambda: road.darkest(self.look(game), *buttons[1]) < 150, 10, 0.2,
                       "Stop enabled by Start")
        playing = time.monotonic()

        def over():
            return bool(e2e.find_windows(env, CONFIRMATION))

        # Round and round, one turn in 1.7 s, 60 % of the way to the edges.
        while not over():
            elapsed = time.monotonic() - playing
            self.assertLess(elapsed, seconds + 20, "the level ends after its time")
            turn = elapsed / 1.7 * 2 * math.pi
            install.send_cog(rest[0] + 0.6 * marge[0] * math.cos(turn),
                             rest[1] + 0.6 * marge[1] * math.sin(turn))
            time.sleep(0.04)
        played = time.monotonic() - playing
        self.assertGreaterEqual(played, seconds - 0.5)

        # The question stands at the top, the surface shows below it.
        question = e2e.wait_window(env, CONFIRMATION)
        time.sleep(0.3)
        geometry = e2e.xdo(env, "getwindowgeometry", question)
        self.assertRegex(geometry, r"Position: [0-9]+,0 ")
        e2e.screenshot(env, install.dir + "/hoop.png")
        shown = self.look(game)
        x0, y0, w, h = field
        coloured = sum(1 for y in range(y0 + 2, y0 + h - 2, 4)
                       for x in range(x0 + 2, x0 + w - 2, 4)
                       if road.same_hue(shown.at(x, y), colour))
        self.assertGreater(coloured, 500, "the surface the CoG went round is filled")
        e2e.key(env, question, "Escape")
        self.wait_gone(CONFIRMATION)
        install.send_cog(*rest)
        e2e.wait_until(lambda: road.darkest(self.look(game), *buttons[2]) < 150, 10, 0.2,
                       "Quit enabled after No")
        e2e.click(env, game, *buttons[2])
        self.wait_gone("^HoolaHoop$")

        # One new row: the patient, the hula-hoop, the level, a score.
        stored = self.trials()
        self.assertEqual(len(stored), stored_before + 1)
        mine = self.trials(patient)
        self.assertEqual(len(mine), 1)
        self.assertEqual(mine[0], stored[-1])
        _, fk_pat, trial_type, level, score = mine[0]
        self.assertEqual((fk_pat, trial_type, level), (patient, HOOP_TYPE, level_name))
        self.assertRegex(score, r"^[0-9]+$")
        self.assertGreater(int(score), 0)

        # The history lists it.
        def listed():
            pic = self.look(main)
            selection = road.selected_row(pic, pic.width // 2)
            return selection and self.row_texts(pic, selection) >= 4 and \
                not self.text_below(pic, selection)
        e2e.wait_until(listed, 10, 0.3, "the trial in the history")
        e2e.screenshot(env, install.dir + "/history.png")

        self.assertEqual(program.messages(), [])
        e2e.key(env, main, "alt+f", "q")
        self.assertEqual(program.wait_exit(20), 0)


if __name__ == "__main__":
    e2e.main()
