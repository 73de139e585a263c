#!/usr/bin/env python3
"""Writes a picture of every page and panel of the game in a known state, and an index.html showing them all.

    scripts/shots.py BUILD_DIR OUT_DIR [--window] [--only NAME,NAME]

BUILD_DIR holds a Release build (scripts/shots makes it). Each group of pages is played in a game of its own,
on a fresh data folder with a fixed seed and offline settings, from the saves the group names; every page is
reached only by pressing what a finger could. Without --window the game runs headless and the driver draws
each shot off screen; with it the game opens its window (scripts/shots starts it under Xvfb). A page that
cannot be reached is named with the reason, and the exit status is 1. --only plays only the groups that shoot
one of the pages named (for working on one group).
"""
import html
import json
import os
import shutil
import sys

sys.dont_write_bytecode = True  # nothing of ours left beside bench/table.py
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "bench"))
from table import Game, data_folder, saved_run  # noqa: E402

# Every picture, in the order of the gallery: file name (after its number) and what it shows.
PAGES = [
    ("title", "Title page"),
    ("talent-tree", "Talent tree, from the title"),
    ("talent-level-up", "A talent's level-up panel"),
    ("gallery", "Milestones and gallery, from the title"),
    ("gallery-picture", "A gallery picture full screen"),
    ("gallery-locked", "Gallery: a locked star held, with its hint"),
    ("room", "Room decoration, from the title"),
    ("room-arrange", "Room: another piece placed"),
    ("room-walls", "Room: the walls tab"),
    ("settings", "Settings"),
    ("settings-privacy", "Settings: the privacy text"),
    ("select-character", "Character selection"),
    ("character-story", "A character's story still locked, from the selection"),
    ("opening-comic", "Opening comic, all panels shown"),
    ("short-term-goals", "Short-term goals, at the start of a stage"),
    ("day", "The day's main page"),
    ("filming", "Filming: type, scale and budget"),
    ("filming-tab", "Filming: another film type"),
    ("filming-started", "Filming: the film is started"),
    ("storage", "Film storage with films, three finished"),
    ("upload-result", "Message window: an upload's result"),
    ("news", "The day's news"),
    ("character-info", "Character info, from the portrait"),
    ("personal", "Personal page, from the bar"),
    ("part-time", "Part-time work"),
    ("help", "Help pages"),
    ("room-in-run", "Room, from the day's bar"),
    ("next-day-confirm", "Confirm: films could still be made today"),
    ("day-result", "The day's result"),
    ("event", "An event with options"),
    ("milestone", "Milestone reached"),
    ("mail-button", "The day with mail waiting in the room"),
    ("mail", "A mail read"),
    ("tomorrow-news", "Message window: tomorrow's news"),
    ("end", "End of the run"),
    ("advert", "The advert page, to double the talent points"),
    ("end-doubled", "End of the run, after the advert"),
    ("end-favorability", "End of the run: favorability earned"),
    ("tutorial-1", "Tutorial, first panel"),
    ("tutorial-2", "Tutorial, second panel"),
    ("tutorial-3", "Tutorial, third panel"),
    ("chart", "The channel's chart, from the top bar: jumps marked, one touched, the best run as a ghost"),
    ("history", "The history of ended runs, from the title"),
]
NUMBER = {name: i + 1 for i, (name, _) in enumerate(PAGES)}

HAD_TUTORIAL = {"UID": "shots", "ShowTutorial": False}
NEW_PLAYER = {"UID": "shots"}
PLAYING = dict(HAD_TUTORIAL, IsPlaying=True)
SETTINGS = {"Reachability": 0}
START = "StartGameUIPage.Button_StartGame"
NEXT_DAY = "DownUIPage.Button_TryGoNextDay"
# Windows that cover a day, with the button that answers each and the picture it gives when first seen.
WINDOWS = [
    ("GameEventPanel.Button_SelectOption", "event"),
    ("MilestoneConfirmWindow.Confirm", "milestone"),
    ("ShortTermGoalsUIPage.Button_Close", "short-term-goals"),
    ("CommonConfirmWindow.Confirm", None),
    ("DownUIPage.Button_CloseFilmQuotaHintPanel", None),
    ("AdvertPage.Button_Close", None),
]


class Unreachable(Exception):
    """A page the script could not get to, and why."""


class Shooter:
    """One game on a fresh data folder, and the pictures taken in it."""

    def __init__(self, gallery, profile, run, settings):
        self.gallery = gallery
        self.data = data_folder(profile, run, settings)
        env = dict(os.environ)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        self.game = Game(gallery.build, self.data, env, headless=not gallery.window)

    def run(self, command):
        try:
            return self.game.run(command)
        except SystemExit as e:
            raise Unreachable(str(e)) from None

    def handlers(self):
        found = set()
        for button in self.run("dump buttons")["buttons"]:
            found.update(button["handlers"])
        return found

    def shown(self, page):
        return self.run("dump page " + page)["page"].get("shown", False)

    def press_first(self, part, settle=1.0):
        """Presses the first button (in scene order) whose object path holds `part`."""
        for button in self.run("dump buttons")["buttons"]:
            if part in button["object"]:
                return self.press(button["object"], settle)
        raise Unreachable("no button under '%s' can be pressed" % part)

    def hold(self, target, name):
        """Holds a finger on `target` long enough for what a long press shows, shoots it, and lifts it."""
        self.run("down " + target)
        self.run("wait 1.5")
        self.shot(name)
        self.run("up " + target)
        self.run("wait 0.5")

    def press(self, handler, settle=1.0):
        self.run("press " + handler)
        if settle:
            self.run("wait %g" % settle)

    def until(self, handler, seconds=10.0):
        """Frames until a button bound to `handler` can be pressed."""
        for _ in range(int(seconds / 0.25)):
            if handler in self.handlers():
                return
            self.run("wait 0.25")
        raise Unreachable("%s never became pressable; the game shows %s" % (handler, sorted(self.handlers())))

    def title_ready(self):
        """Waits for the title's start button, and for the title to settle before anything is pressed."""
        self.until(START)
        self.run("wait 1")

    def shot(self, name, settle=0.0):
        if settle:
            self.run("wait %g" % settle)
        self.run("shot " + self.gallery.file_of(name))
        self.gallery.taken.add(name)

    def opening_comic(self):
        """Taps through the opening comic until it closes (its own button takes a tap once every panel is in)."""
        for _ in range(10):
            if not self.shown("OpeningUIPage"):
                return
            self.run("wait 1.2")
            self.run("down OpeningUIPage")
            self.run("up OpeningUIPage")
            self.run("frames 1")
            self.run("press-if OpeningUIPage.DisableComic")
        raise Unreachable("the opening comic never closed")

    def answer_to_day(self):
        """Answers what covers the day, shooting each kind of window the first time, until the bar is back."""
        for _ in range(80):
            if self.shown("OpeningUIPage"):
                self.opening_comic()
                continue
            found = self.handlers()
            if NEXT_DAY in found:
                return
            for handler, name in WINDOWS:
                if handler in found:
                    if name and name not in self.gallery.taken:
                        self.shot(name, settle=0.8)
                    self.press(handler, settle=0.5)
                    break
            else:
                self.run("wait 0.5")
        raise Unreachable("the day's bar never came back; the game shows %s" % sorted(self.handlers()))

    def close_to_day(self):
        """Closes every page open over the day by its own close button, then answers what covers the day."""
        for _ in range(8):
            found = self.handlers()
            # A page's own close, not the bar's back button (which leaves the run); the news page's close is
            # its Button_DiaableUI. A page opened from the portrait leaves the next-day button in reach, so the
            # bar being back is not enough.
            closer = next((h for h in sorted(found) if not h.startswith("DownUIPage.")
                           and h.split(".")[-1].startswith(("Button_Close", "Close", "Button_DiaableUI"))), None)
            if closer is None:
                if NEXT_DAY not in found:
                    self.answer_to_day()
                return
            self.press(closer, settle=0.5)
        raise Unreachable("nothing closes back to the day; the game shows %s" % sorted(self.handlers()))

    def upload_and_end_day(self, most):
        """Uploads up to `most` finished films from the storage, then goes on to the next day."""
        for _ in range(most):
            if "FilmObject.Upload" not in self.handlers():
                self.press("DownUIPage.Button_EnableFilmStorage")
            if "FilmObject.Upload" not in self.handlers():
                break
            self.press("FilmObject.Upload")
            self.answer_to_day()
        self.close_to_day()
        self.press(NEXT_DAY, settle=0.5)
        self.run("press-if DownUIPage.Button_GoNextDay")
        self.run("wait 1.5")

    def close(self):
        self.game.finish()
        shutil.rmtree(self.data, ignore_errors=True)


class Gallery:
    def __init__(self, build, out, window, only):
        self.build = build
        self.out = out
        self.window = window
        self.only = only
        self.taken = set()
        self.expected = set()
        self.failures = {}

    def file_of(self, name):
        return os.path.join(self.out, "%02d-%s.png" % (NUMBER[name], name))

    def play(self, group, profile, run, names, settings=SETTINGS):
        if self.only is not None and not any(n in self.only for n in names):
            return
        self.expected.update(names)
        shooter = Shooter(self, profile, run, settings)
        try:
            group(shooter)
        except Unreachable as e:
            for name in names:
                if name not in self.taken:
                    self.failures[name] = str(e)
        finally:
            shooter.close()
        for name in names:
            if name not in self.taken and name not in self.failures:
                self.failures[name] = "its group (%s) ended without showing it" % group.__name__

    def write_index(self):
        cells = []
        for name, caption in PAGES:
            file = os.path.basename(self.file_of(name))
            if name in self.taken:
                cells.append('<figure><a href="%s"><img src="%s" loading="lazy"></a><figcaption>%s<br><small>%s'
                             '</small></figcaption></figure>' % (file, file, html.escape(caption), file))
            elif name in self.expected:
                cells.append('<figure class="missing"><div>not reached:<br>%s</div><figcaption>%s<br><small>%s'
                             '</small></figcaption></figure>'
                             % (html.escape(self.failures.get(name, "")), html.escape(caption), file))
        with open(os.path.join(self.out, "index.html"), "w") as f:
            f.write("""<!doctype html>
<meta charset="utf-8"><title>Vexalo pages</title>
<style>
body { font-family: sans-serif; background: #222; color: #eee; margin: 1em; }
main { display: grid; grid-template-columns: repeat(auto-fill, minmax(220px, 1fr)); gap: 1em; }
figure { margin: 0; } img { width: 100%%; border-radius: 4px; }
figcaption { font-size: 0.9em; margin-top: 0.3em; } small { color: #999; }
.missing div { aspect-ratio: 9 / 16; background: #522; padding: 1em; font-size: 0.8em; overflow: auto; }
</style>
<h1>Vexalo: every page (%s, seed 1)</h1>
<main>
%s
</main>
""" % ("window" if self.window else "headless", "\n".join(cells)))


# The groups: each plays one game from the saves it names and shoots the pages it lists.

def title(s):
    s.title_ready()
    s.shot("title", settle=0.5)


def talent_tree(s):
    s.title_ready()
    s.press("StartGameUIPage.Button_ShowTalentPage")
    s.shot("talent-tree")
    s.press("TalentObject.Button_Select")
    s.shot("talent-level-up")


def gallery(s):
    s.title_ready()
    s.press("StartGameUIPage.Button_ShowIllustrationPage")
    s.shot("gallery")
    s.press_first("IllustrationUIPage/Root/Characters/")
    stars = "Canvas/SafeArea/IllustrationUIPage/Root/Stars/"
    s.run("down " + stars + "StarLeft")
    s.run("up " + stars + "StarLeft")
    s.shot("gallery-picture", settle=1.0)
    s.press("IllustrationUIPage.Button_CloseFullScreenSprite")
    s.hold(stars + "StarRight", "gallery-locked")


def room(s):
    s.title_ready()
    s.press("StartGameUIPage.Button_EditArrage")
    s.shot("room")
    s.press_first("/Card/PlaceButton")
    buttons = [b["object"] for b in s.run("dump buttons")["buttons"] if "ArrangeObject.Button_Change" in b["handlers"]]
    if len(buttons) < 2:
        raise Unreachable("the room offers fewer than two pieces to place: %s" % buttons)
    s.press(buttons[1])
    s.shot("room-arrange")
    s.press_first("/Tabs/WallTab")
    s.shot("room-walls")


def settings(s):
    s.title_ready()
    s.press("StartGameUIPage.Button_ShowSettingPage")
    s.shot("settings")
    s.press("SettingUIPage.Button_Privacy")
    s.shot("settings-privacy")


def new_run(s):
    s.title_ready()
    s.press(START)
    s.shot("select-character")
    # The first story shows already: the second is the one a player would tap.
    stories = [b["object"] for b in s.run("dump buttons")["buttons"] if "StoryBlock.Button_OnClicked" in b["handlers"]]
    if len(stories) < 2:
        raise Unreachable("the selection offers fewer than two stories: %s" % stories)
    s.press(stories[1])
    s.shot("character-story")
    for _ in range(4):
        found = s.handlers()
        if "SelectCharacterUIPage.Button_Select" in found:
            break
        closer = next((h for h in sorted(found) if "Close" in h and not h.startswith("SelectCharacter")), None)
        if closer is None:
            break
        s.press(closer)
    s.press("SelectCharacterUIPage.Button_Select", settle=0.2)
    for _ in range(10):
        if s.shown("OpeningUIPage"):
            break
        s.run("wait 0.2")
    for _ in range(3):
        s.run("wait 1.2")
        s.run("down OpeningUIPage")
        s.run("up OpeningUIPage")
    s.shot("opening-comic", settle=1.2)
    s.answer_to_day()
    s.shot("day", settle=1.0)


def filming(s):
    s.title_ready()
    s.press(START)
    s.answer_to_day()
    s.press("DownUIPage.Button_EnableFilmingUI")
    s.shot("filming")
    s.press("Canvas/SafeArea/FilmingUIPage/Root/Card/Tabs/Tab3")
    s.shot("filming-tab")
    s.press("FilmingUIPage.Button_EnableConfirmUI", settle=0.5)
    s.shot("filming-started")


def storage(s):
    s.title_ready()
    s.press(START)
    s.answer_to_day()
    s.press("DownUIPage.Button_EnableFilmStorage")
    s.shot("storage")
    s.press("FilmObject.Upload", settle=1.5)
    s.shot("upload-result")
    s.answer_to_day()


def bar_pages(s):
    s.title_ready()
    s.press(START)
    s.answer_to_day()
    for handler, name in (("DownUIPage.Button_ShowNews", "news"), ("TopUIPage.Button_ShowInfo", "character-info"),
                          ("DownUIPage.Button_EnablePersonalUI", "personal"), ("DownUIPage.Button_PartTime", "part-time"),
                          ("TopUIPage.Button_ShowTeachUI", "help"), ("DownUIPage.Button_EditArrage", "room-in-run")):
        s.press(handler)
        s.shot(name)
        s.close_to_day()


def next_days(s):
    s.title_ready()
    s.press(START)
    s.answer_to_day()
    s.press(NEXT_DAY)
    if "DownUIPage.Button_GoNextDay" not in s.handlers():
        raise Unreachable("the next day came without asking, though films could still be made")
    s.shot("next-day-confirm")
    s.press("DownUIPage.Button_GoNextDay", settle=1.5)
    s.shot("day-result")
    # Days go on, the finished films uploaded, until every kind of window has been seen.
    for _ in range(20):
        s.answer_to_day()
        if {"event", "milestone"} <= s.gallery.taken:
            return
        s.upload_and_end_day(6)


def mail(s):
    s.title_ready()
    s.press(START)
    s.answer_to_day()
    s.shot("mail-button", settle=1.0)
    s.press("ArrangeUIPage.Button_MailButton", settle=1.0)
    s.shot("mail")


def tomorrow_news(s):
    s.title_ready()
    s.press(START)
    s.answer_to_day()
    s.press("DownUIPage.Button_ShowNews")
    s.press("BreakingNewsUIPage.Button_ShowAd")
    s.shot("tomorrow-news")


def end(s):
    s.title_ready()
    s.press(START)
    # The run is on its stage's last day, too short of subscribers: the next day ends it.
    double = "EndUIPage.Button_AD_DoubleTalentPoint"
    for _ in range(40):
        found = s.handlers()
        if double in found:
            break
        answer = next((h for h, _ in WINDOWS if h in found), None) or next(
            (h for h in ("DownUIPage.Button_GoNextDay", NEXT_DAY) if h in found), None)
        if answer:
            s.press(answer, settle=0.5)
        else:
            s.run("wait 0.5")
    s.shot("end", settle=1.5)
    s.press(double, settle=0.0)
    s.until("AdvertPage.Button_Close", seconds=30)
    s.shot("advert", settle=0.3)
    s.press("AdvertPage.Button_Close", settle=1.5)
    s.shot("end-doubled")
    s.until("EndUIPage.Button_ShowFavorabilityInfoPanel")
    s.press("EndUIPage.Button_ShowFavorabilityInfoPanel")
    s.shot("end-favorability", settle=1.0)


def write_history(s, runs):
    """Puts ended runs in the history file, as runs played before would have left them."""
    with open(os.path.join(s.data, "Resources", "Datas", "NEW", "RunHistory.json"), "w") as f:
        json.dump({"version": 1, "runs": runs}, f, ensure_ascii=False)


def ended_run(run, stages, days, subs, curve, challenge="", ended="2026-12-20T20:15:00Z"):
    return {"run": run, "character": 1, "stagesPassed": stages, "days": days, "subs": subs, "money": 3200,
            "talentPoints": 24 * (stages + 1), "favorability": 35 * (stages + 1), "milestones": ["M101_FirstUpload"],
            "curve": curve, "challenge": challenge, "endedAt": ended}


# A run before this one that reached the second stage, to race against.
BEST_RUN = ended_run("best", 1, 20, 12400, [[d, int(600 + 9.5 * d * d * d / 8 + 40 * d)] for d in range(1, 21)])


def chart(s):
    s.title_ready()
    s.press(START)
    s.answer_to_day()
    write_history(s, [BEST_RUN])
    # Three days of uploads, so the chart has jumps to mark.
    for _ in range(3):
        s.upload_and_end_day(3)
        s.answer_to_day()
    s.press("TopUIPage.Button_ShowChart", settle=1.0)
    s.press("ChartMark.Button_Show", settle=0.3)
    s.shot("chart")


def history(s):
    write_history(s, [
        BEST_RUN,
        ended_run("short", 0, 8, 2150, [[1, 600], [4, 1200], [8, 2150]], ended="2026-12-21T12:40:00Z"),
        ended_run("daily", 1, 20, 9800, [[1, 600], [10, 4000], [20, 9800]], challenge="2026-12-24",
                  ended="2026-12-24T21:05:00Z"),
        ended_run("far", 2, 35, 30100, [[1, 600], [20, 15600], [35, 30100]], ended="2026-12-25T22:30:00Z"),
    ])
    s.title_ready()
    s.press("StartGameUIPage.Button_ShowHistory")
    s.shot("history", settle=0.5)


def tutorial(s):
    s.title_ready()
    s.press(START)
    s.press("SelectCharacterUIPage.Button_Select", settle=0.5)
    for _ in range(20):
        found = s.handlers()
        if "TutorialUIPage.Button_GoNext" in found:
            break
        if "ShortTermGoalsUIPage.Button_Close" in found:
            s.press("ShortTermGoalsUIPage.Button_Close")
        elif s.shown("OpeningUIPage"):
            s.run("wait 1.2")
            s.run("down OpeningUIPage")
            s.run("up OpeningUIPage")
            s.run("frames 1")
            s.run("press-if OpeningUIPage.DisableComic")
        else:
            s.run("wait 0.5")
    for name in ("tutorial-1", "tutorial-2", "tutorial-3"):
        s.until("TutorialUIPage.Button_GoNext")
        s.shot(name, settle=0.8)
        s.press("TutorialUIPage.Button_GoNext", settle=0.2)


# A player who has played a while: talent points to spend and the first character's milestones reached, so the
# talent tree can offer a level and the gallery has a picture to open.
VETERAN = dict(HAD_TUTORIAL, TalentPoint=20,
               AchievedMilestoneUIDs=["M101_FirstUpload", "M102_Subs1000", "M103_Viral", "M104_Streak", "M105_Subs5000"])
# With mail waiting from the day before.
MAIL_RUN = dict(saved_run(), MailEventID=5001)
GROUPS = [
    (title, HAD_TUTORIAL, None, ["title"]),
    (talent_tree, VETERAN, None, ["talent-tree", "talent-level-up"]),
    (gallery, VETERAN, None, ["gallery", "gallery-picture", "gallery-locked"]),
    (room, HAD_TUTORIAL, None, ["room", "room-arrange", "room-walls"]),
    (settings, HAD_TUTORIAL, None, ["settings", "settings-privacy"]),
    (new_run, HAD_TUTORIAL, None, ["select-character", "character-story", "opening-comic", "short-term-goals", "day"]),
    (filming, PLAYING, saved_run(), ["filming", "filming-tab", "filming-started"]),
    (storage, PLAYING, saved_run(films=6), ["storage", "upload-result"]),
    (bar_pages, PLAYING, saved_run(films=6),
     ["news", "character-info", "personal", "part-time", "help", "room-in-run"]),
    (next_days, PLAYING, saved_run(days=1, films=6),
     ["next-day-confirm", "day-result", "event", "milestone"]),
    (mail, PLAYING, MAIL_RUN, ["mail-button", "mail"]),
    (tomorrow_news, PLAYING, saved_run(), ["tomorrow-news"]),
    # Adverts are shown only when the game takes itself to be online.
    (end, PLAYING, saved_run(days=10, subs=100), ["end", "advert", "end-doubled", "end-favorability"],
     {"Reachability": 2}),
    (tutorial, NEW_PLAYER, None, ["tutorial-1", "tutorial-2", "tutorial-3"]),
    (chart, PLAYING, saved_run(days=1, films=6), ["chart"]),
    (history, HAD_TUTORIAL, None, ["history"]),
]


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        raise SystemExit(__doc__)
    build, out = args[0], os.path.abspath(args[1])
    window = "--window" in args
    only = set(args[args.index("--only") + 1].split(",")) if "--only" in args else None
    os.makedirs(out, exist_ok=True)
    for old in os.listdir(out):
        if old.endswith(".png") or old == "index.html":
            os.remove(os.path.join(out, old))
    gallery = Gallery(build, out, window, only)
    for group in GROUPS:
        gallery.play(*group)
    gallery.write_index()
    print("%d pictures in %s (index.html shows them all)" % (len(gallery.taken), out))
    missing = [name for name, _ in PAGES if name in gallery.expected and name not in gallery.taken]
    for name in missing:
        print("not reached: %s (%s): %s" % (name, dict(PAGES)[name], gallery.failures.get(name, "no group shoots it")),
              file=sys.stderr)
    sys.exit(1 if missing else 0)


if __name__ == "__main__":
    main()
