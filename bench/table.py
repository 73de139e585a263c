#!/usr/bin/env python3
"""Measures the game against its floors and prints the table: game, floor, ratio, aim.

    bench/table.py BUILD_DIR [--repeat N] [--only ROW,ROW]

BUILD_DIR is a Release build (scripts/bench makes it). The window rows run the game and the floor window under
Xvfb (Mesa's software OpenGL, as on a phone-class machine with no GPU); CPU is the process's user and system
time from /proc, so a busy machine changes it less than it changes wall time. Each figure is the median of N
runs (5 by default); the spread (lowest to highest) is printed beside it.
"""
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

TICKS = os.sysconf("SC_CLK_TCK")
FRAME_BUDGET_MS = 1000.0 / 30.0
# What answers the windows that cover a day, as the careful soak player presses them.
ANSWERS = [
    "CommonConfirmWindow.Confirm",
    "MilestoneConfirmWindow.Confirm",
    "GameEventPanel.Button_SelectOption",
    "DownUIPage.Button_CloseFilmQuotaHintPanel",
    "AdvertPage.Button_Close",
    "ShortTermGoalsUIPage.Button_Close",
    "BreakingNewsUIPage.Button_DiaableUI",
    "SelectCharacterUIPage.Button_Select",
    "StartGameUIPage.Button_StartGame",
]
START = "StartGameUIPage.Button_StartGame"
NEXT_DAY = "DownUIPage.Button_TryGoNextDay"


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def status_kb(pid, key):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1])
    return 0


class Xvfb:
    """A virtual screen of the canvas's shape for the window rows."""

    def __enter__(self):
        for display in range(90, 140):
            if not os.path.exists("/tmp/.X11-unix/X%d" % display) and not os.path.exists("/tmp/.X%d-lock" % display):
                break
        self.display = ":%d" % display
        self.process = subprocess.Popen(["Xvfb", self.display, "-screen", "0", "1080x1920x24", "-nolisten", "tcp"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists("/tmp/.X11-unix/X%d" % display):
                break
            time.sleep(0.05)
        time.sleep(0.2)
        return self

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env.pop("WAYLAND_DISPLAY", None)
        env["SDL_AUDIODRIVER"] = "dummy"
        env["LIBGL_ALWAYS_SOFTWARE"] = "1"
        return env

    def __exit__(self, *exc):
        self.process.terminate()
        self.process.wait()


def data_folder(profile=None, run=None, settings=None):
    data = tempfile.mkdtemp(prefix="vexalo-bench-")
    saves = os.path.join(data, "Resources", "Datas", "NEW")
    os.makedirs(saves)
    if profile is not None:
        with open(os.path.join(saves, "PlayerData.txt"), "w") as f:
            json.dump(profile, f, ensure_ascii=False)
    if run is not None:
        with open(os.path.join(saves, "GameData.txt"), "w") as f:
            json.dump(run, f, ensure_ascii=False)
    if settings is not None:
        with open(os.path.join(data, "settings.json"), "w") as f:
            json.dump(settings, f)
    return data


class Game:
    """The game in its window (or headless), driven line by line over standard input."""

    def __init__(self, build, data, env, headless=False):
        args = [os.path.join(build, "app", "vexalo"), "--data-dir", data, "--seed", "1", "--script", "-"]
        if headless:
            args.insert(1, "--headless")
        self.started = time.perf_counter()
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True, bufsize=1, env=env)
        self.pid = self.process.pid

    def run(self, command):
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        line = self.process.stdout.readline()
        if not line:
            raise SystemExit("the game stopped at: " + command)
        result = json.loads(line)
        if not result.get("ok", False):
            raise SystemExit("the driver refused %r: %s" % (command, result.get("error")))
        return result

    def handlers(self):
        found = set()
        for button in self.run("dump buttons")["buttons"]:
            found.update(button["handlers"])
        return found

    def until(self, handler, seconds=20.0):
        """Frames until a button bound to `handler` can be pressed; False when it never can."""
        deadline = self.run("frames 0")["time"] + seconds
        while self.run("frames 1")["time"] < deadline:
            if handler in self.handlers():
                return True
        return False

    def answer_to_day(self):
        """Answers windows until the day's bar can be pressed."""
        for _ in range(60):
            if self.run("dump page OpeningUIPage")["page"].get("shown", False):
                self.run("wait 1.2")
                self.run("down OpeningUIPage")
                self.run("up OpeningUIPage")
                self.run("frames 1")
                self.run("press-if OpeningUIPage.DisableComic")
                continue
            found = self.handlers()
            if NEXT_DAY in found:
                return
            answer = next((h for h in ANSWERS if h in found), None)
            if answer is None:
                self.run("wait 0.5")
            else:
                self.run("press " + answer)
                self.run("wait 0.5")
        raise SystemExit("the day's bar never came back; the game shows: %s" % sorted(self.handlers()))

    def frame_cpu_ms(self, frames):
        before = cpu_seconds(self.pid)
        self.run("frames %d" % frames)
        return (cpu_seconds(self.pid) - before) * 1000.0 / frames

    def finish(self):
        try:
            self.process.stdin.close()
        except BrokenPipeError:
            pass
        try:
            self.process.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


# A run a few days in, continued from the title; six films in storage, three of them finished.
def saved_run(days=3, subs=600, films=0):
    waiting = []
    for i in range(films):
        waiting.append({"Title": "網購便宜貨踩雷實錄", "Type": "開箱評測", "RemainingDays": 0 if i < 3 else 2,
                        "OriginalSubCount": subs, "CurrentSubCount": subs, "GreenArrowNum": 0, "RedArrowNumber": 0,
                        "SubTextColor": "#6ba0f9"})
    return {"Days": days, "TempAddCurrentStageEndDay": 0, "Money": 8000, "Subs": subs, "FilmQuota": 2,
            "Character": 1, "Loyalty": 100, "Milestone": [], "TempSkills": [], "Tags": [], "UploadDaysAgo": 0,
            "ContinuousUploadDays": 0, "SelectedFilmBudgetLimitItemIndex": 0, "MailEventID": -1,
            "WaitingFilmDatas": waiting, "UploadedFilmDatas": [], "TempAddStageIndex": -1}


PLAYING = {"UID": "bench", "ShowTutorial": False, "IsPlaying": True}
OFFLINE = {"Reachability": 0}


def cold_start(build, screen):
    """Seconds from launch to the first frame in which the start button can be pressed, the part of it spent
    after the first frame (waiting), and the CPU seconds used until then."""
    data = data_folder()
    game = Game(build, data, screen.env())
    game.run("frames 1")
    first = time.perf_counter() - game.started
    for _ in range(2000):
        if START in game.handlers():
            break
        game.run("frames 1")
    ready = time.perf_counter() - game.started
    cpu = cpu_seconds(game.pid)
    game.finish()
    shutil.rmtree(data, ignore_errors=True)
    return ready, ready - first, cpu


def floor_start(build, screen):
    started = time.perf_counter()
    floor = subprocess.Popen([os.path.join(build, "bench", "vexalo_floor_window")], stdin=subprocess.PIPE,
                             stdout=subprocess.PIPE, text=True, env=screen.env())
    if floor.stdout.readline().strip() != "ready":
        raise SystemExit("the floor window did not start")
    ready = time.perf_counter() - started
    cpu = cpu_seconds(floor.pid)
    peak = status_kb(floor.pid, "VmHWM")
    floor.stdin.write("\n")
    floor.stdin.close()
    floor.wait()
    return ready, cpu, peak


END_PAGE = ("EndUIPage.Button_ShowFavorabilityInfoPanel", "EndUIPage.Button_EndGame")


def open_page(game, page):
    """From the title of a continued run, to the page named."""
    game.until(START)
    game.run("press " + START)
    if page == "end":
        # The run is on its stage's last day, too short of subscribers: the next day ends it.
        wanted = END_PAGE
        answers = [h for h in ANSWERS if h not in wanted] + [NEXT_DAY, "DownUIPage.Button_GoNextDay"]
        for _ in range(60):
            found = game.handlers()
            if any(h in found for h in wanted):
                return
            answer = next((h for h in answers if h in found), None)
            if answer:
                game.run("press " + answer)
            game.run("wait 0.2")
        raise SystemExit("the %s page never opened; the game shows: %s" % (page, sorted(game.handlers())))
    game.answer_to_day()
    if page == "filming":
        game.run("press DownUIPage.Button_EnableFilmingUI")
    elif page == "storage":
        game.run("press DownUIPage.Button_EnableFilmStorage")
    elif page == "news":
        game.run("press DownUIPage.Button_ShowNews")


PAGES = [
    # page, saves to start from
    ("title", None, None),
    ("main", PLAYING, saved_run()),
    ("filming", PLAYING, saved_run()),
    ("storage with 6 films", PLAYING, saved_run(films=6)),
    ("news", PLAYING, saved_run()),
    ("end", PLAYING, saved_run(days=10, subs=100)),
]


def page_frames(build, screen, page, profile, run):
    """CPU per frame (ms) while the page opens (its first second) and once it has settled."""
    data = data_folder(profile, run, OFFLINE)
    game = Game(build, data, screen.env())
    name = page.split()[0]
    if name == "title":
        game.until(START)
    else:
        open_page(game, name)
    opening = game.frame_cpu_ms(30)
    game.run("wait 3")
    settled = game.frame_cpu_ms(150)
    game.finish()
    shutil.rmtree(data, ignore_errors=True)
    return opening, settled


def visit_all(build, screen):
    """Peak memory (kB) of a session that opens every page a run's bar and the title reach."""
    data = data_folder(PLAYING, saved_run(films=6), OFFLINE)
    game = Game(build, data, screen.env())
    game.until(START)
    opened = 0
    title = sorted(h for h in game.handlers() if h != START)
    for handler in title:
        opened += visit(game, handler, START)
    game.run("press " + START)
    game.answer_to_day()
    for handler in sorted(game.handlers()):
        if handler.startswith("DownUIPage.Button_TryGoNextDay") or handler.startswith("DownUIPage.Button_GoNextDay"):
            continue
        opened += visit(game, handler, NEXT_DAY)
    game.run("press " + NEXT_DAY)
    game.run("press-if DownUIPage.Button_GoNextDay")
    game.run("wait 3")
    game.answer_to_day()
    peak = status_kb(game.pid, "VmHWM")
    game.finish()
    shutil.rmtree(data, ignore_errors=True)
    return peak, opened


CLOSERS = ("Close", "Disable", "Back", "Return", "Exit", "Confirm", "Cancel")


def visit(game, handler, home):
    """Opens what `handler` opens, looks at it for a second, and closes it again until `home` is back."""
    found = game.handlers()
    if handler not in found:
        return 0
    game.run("press " + handler)
    game.run("wait 1")
    for _ in range(12):
        found = game.handlers()
        if home in found:
            return 1
        closer = next((h for h in sorted(found) if any(word in h.split(".")[-1] for word in CLOSERS)), None)
        if closer is None:
            return 1
        game.run("press " + closer)
        game.run("wait 0.5")
    return 1


def bench_json(build, pattern):
    out = subprocess.run([os.path.join(build, "bench", "vexalo_bench"), "--benchmark_filter=" + pattern,
                          "--benchmark_format=json", "--benchmark_repetitions=%d" % REPEAT,
                          "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    return {b["name"]: b for b in json.loads(out)["benchmarks"]}


def median(values):
    return statistics.median(values)


def spread(values, fmt):
    return ("%s–%s" % (fmt % min(values), fmt % max(values))) if len(values) > 1 else ""


def row(figure, game, floor, ratio, aim, note=""):
    print("| %s | %s | %s | %s | %s |%s" % (figure, game, floor, ratio, aim, (" " + note) if note else ""))


def main():
    global REPEAT
    args = sys.argv[1:]
    if not args:
        raise SystemExit(__doc__)
    build = args[0]
    REPEAT = int(args[args.index("--repeat") + 1]) if "--repeat" in args else 5
    only = set(args[args.index("--only") + 1].split(",")) if "--only" in args else None
    wanted = lambda name: only is None or name in only

    print("| figure | game | floor | ratio | aim |")
    print("|---|---|---|---|---|")
    with Xvfb() as screen:
        if wanted("start"):
            games = [cold_start(build, screen) for _ in range(REPEAT)]
            floors = [floor_start(build, screen) for _ in range(REPEAT)]
            ready = [g[0] for g in games]
            wait = [g[1] for g in games]
            floor_ready = [f[0] for f in floors]
            row("cold start to a pressable title page, window", "%.2f s (%s)" % (median(ready), spread(ready, "%.2f")),
                "%.2f s" % median(floor_ready), "%.1f×" % (median(ready) / median(floor_ready)), "≤ 1.5×")
            row("— of which waiting after the first frame", "%.2f s" % median(wait), "—",
                "%d %%" % round(100 * median(wait) / median(ready)), "0")
            row("— start-up CPU", "%.2f s" % median([g[2] for g in games]), "%.2f s" % median([f[1] for f in floors]),
                "%.1f×" % (median([g[2] for g in games]) / max(1e-3, median([f[1] for f in floors]))), "—")
        if wanted("frames"):
            for page, profile, run in PAGES:
                samples = [page_frames(build, screen, page, profile, run) for _ in range(max(1, REPEAT // 2))]
                settled = [s[1] for s in samples]
                opening = [s[0] for s in samples]
                row("CPU per frame, window: %s (settled / opening)" % page,
                    "%.1f / %.1f ms" % (median(settled), median(opening)), "%.1f ms budget" % FRAME_BUDGET_MS,
                    "%.0f %% / %.0f %%" % (100 * median(settled) / FRAME_BUDGET_MS,
                                          100 * median(opening) / FRAME_BUDGET_MS),
                    "≤ 5 % settled; ≤ 25 % while an effect plays")
        if wanted("memory"):
            visits = [visit_all(build, screen) for _ in range(max(1, REPEAT // 2))]
            peaks = [v[0] for v in visits]
            floor_peaks = [floor_start(build, screen)[2] for _ in range(REPEAT)]
            row("peak memory, window, all pages visited", "%.0f MiB" % (median(peaks) / 1024),
                "%.0f MiB" % (median(floor_peaks) / 1024), "%.1f×" % (median(peaks) / median(floor_peaks)), "≤ 1.5×",
                "(%d pages and panels opened)" % visits[0][1])
    if wanted("save"):
        found = bench_json(build, "BM_DurableSave_")
        game = found["BM_DurableSave_Game_median"]["cpu_time"] / 1e6
        floor = found["BM_DurableSave_Floor_median"]["cpu_time"] / 1e6
        row("one durable save, CPU", "%.2f ms" % game, "%.2f ms" % floor, "%.1f×" % (game / floor), "≤ 1.5×")
    if wanted("runs"):
        found = bench_json(build, "BM_CompleteRunsHeadless")
        for arg, label in (("0", "frame-rate steps"), ("500", "bot steps")):
            b = found.get("BM_CompleteRunsHeadless/%s/process_time_median" % arg)
            if b is None:
                continue
            ms = b["cpu_time"]
            row("complete runs per core-minute, headless, films made (%s)" % label, "%.0f" % (60000.0 / ms), "—",
                "—", "≥ 5,000", "(%.1f days, %.1f films a run)" % (b.get("days_per_run", 0), b.get("films_per_run", 0)))


if __name__ == "__main__":
    main()
