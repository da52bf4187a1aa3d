import unittest

from kovo_content import synth


class SynthTest(unittest.TestCase):
    def test_note_names(self):
        for name, frequency in [("A4", 440.0), ("A3", 220.0), ("C4", 261.626), ("Eb4", 311.127), ("G#4", 415.305)]:
            with self.subTest(name=name):
                self.assertAlmostEqual(synth.note_frequency(name), frequency, places=2)

    def test_a_note_ringing_past_the_loop_end_wraps_to_its_start(self):
        song = {"tempo": 120, "chords": "C",
                "tracks": [{"instrument": "pad", "notes": ". . . . . . . . . . . . . . . C4"}]}
        samples = synth.render_song(song)
        self.assertEqual(len(samples), synth.RATE * 2)   # one bar of 4/4 at 120 bpm
        self.assertGreater(max(abs(s) for s in samples[:500]), 0.01)

    def test_held_notes_last_until_the_next_token(self):
        events = synth._track_events({"notes": "C4 - - E4 . G4"}, ["C"], 6, 6)
        self.assertEqual([(step, held) for step, _, held in events], [(0, 3), (3, 1), (5, 1)])


if __name__ == "__main__":
    unittest.main()
