#!/usr/bin/env python3
"""Checks the master-data tables for the mistakes that would break a diagnosis or a screen.

Usage: check_masterdata.py [DIR] [--stats]

DIR defaults to assets/MasterData next to this tools folder. Every violation is printed as
"TABLE<TAB>ROW<TAB>RULE: detail"; the exit status is 1 when there is any, 0 otherwise.
--stats also prints how often each result comes out when every answer is equally likely,
which is how the weights were balanced.
"""

import json
import re
import sys
from collections import Counter
from pathlib import Path

# Button and panel fit, in full-width character widths (ASCII and half-width kana count half).
# Two-button answers sit side by side (about 270 units wide each) and may wrap to two lines;
# four-button answers sit in a full-width column and must stay on one line.
TWO_BUTTON_MAX = 14
FOUR_BUTTON_MAX = 12
QUESTION_MAX = 40
COLOR_NAME_MAX = 8
ANIMAL_NAME_MAX = 8
# The detail window shows both descriptions at once; these keep it to one screen.
ANIMAL_DESCRIPTION_MAX = 170
COLOR_DESCRIPTION_MAX = 60

PROFILE_QUESTIONS = 3
FULL_DIAGNOSIS = 23
AXES = (1, 2)
GROUPS = (1, 2, 3, 4)
ANIMALS = range(1, 17)
COLORS = range(1, 7)

KEYS = {
    "MQuestions": {"Id", "ResultType", "MAnimalAxisId", "MAnimalGroupId", "Description"},
    "MAnswers": {"Id", "MQuestionId", "Description", "ResultId", "Weight"},
    "MQuestionSwitches": {"Id", "QuestionEndCount"},
    "MColorResults": {"Id", "MColorName", "Description"},
    "MAnimalResults": {"Id", "MAnimalName", "Order", "Description"},
    "MAnimalAxes": {"Id", "MAnimalGroupId1", "MAnimalGroupId2"},
    "MAnimalGruops": {"Id", "MAnimalResultId1", "MAnimalResultId2", "MAnimalResultId3", "MAnimalResultId4"},
}
TEXT_KEYS = {"Description", "MColorName", "MAnimalName"}


class Report:
    def __init__(self):
        self.problems = []

    def add(self, table, row, rule):
        self.problems.append((table, row, rule))

    def print(self):
        for table, row, rule in self.problems:
            print(f"{table}\t{row}\t{rule}")


def width(text):
    """Display width in full-width characters."""
    return sum(0.5 if ord(c) < 0x80 or 0xFF61 <= ord(c) <= 0xFF9F else 1.0 for c in text)


def sentences(text):
    # Quoted speech such as 「大丈夫？」 ends no sentence of its own.
    text = re.sub("「[^」]*」", "「」", text)
    return [s for s in re.split("[。！？]", text) if s.strip()]


def load(directory, table, report):
    path = directory / f"{table}.json"
    try:
        rows = json.loads(path.read_text(encoding="utf-8"))
    except FileNotFoundError:
        report.add(table, "-", "missing table file")
        return []
    except (UnicodeDecodeError, json.JSONDecodeError) as error:
        report.add(table, "-", f"not valid UTF-8 JSON: {error}")
        return []
    if not isinstance(rows, list) or not all(isinstance(r, dict) for r in rows):
        report.add(table, "-", "root must be an array of objects")
        return []
    for index, row in enumerate(rows):
        row_name = row.get("Id", f"#{index}")
        for key in sorted(set(row) - KEYS[table]):
            report.add(table, row_name, f"unknown key {key!r} (it would be ignored)")
        for key in sorted(KEYS[table] - set(row)):
            report.add(table, row_name, f"missing key {key!r} (it would load as 0 or empty)")
        for key, value in row.items():
            wanted = str if key in TEXT_KEYS else int
            if key in KEYS[table] and (not isinstance(value, wanted) or isinstance(value, bool)):
                report.add(table, row_name, f"{key} must be a JSON {'string' if wanted is str else 'integer'}")
    return [r for r in rows if all(isinstance(r.get(k), str if k in TEXT_KEYS else int) for k in KEYS[table])]


def check_unique_ids(table, rows, report):
    for rid, count in Counter(r["Id"] for r in rows).items():
        if count > 1:
            report.add(table, rid, f"Id used by {count} rows (only the first would ever be found)")


def check_results(animals, colors, report):
    for table, rows, wanted, name_key, name_max, text_max in (
        ("MAnimalResults", animals, ANIMALS, "MAnimalName", ANIMAL_NAME_MAX, ANIMAL_DESCRIPTION_MAX),
        ("MColorResults", colors, COLORS, "MColorName", COLOR_NAME_MAX, COLOR_DESCRIPTION_MAX),
    ):
        ids = {r["Id"] for r in rows}
        for missing in sorted(set(wanted) - ids):
            report.add(table, missing, "no row for this result type")
        for row in rows:
            if row["Id"] not in wanted:
                report.add(table, row["Id"], "Id outside the result types")
            if not row[name_key].strip():
                report.add(table, row["Id"], f"{name_key} is empty")
            elif width(row[name_key]) > name_max:
                report.add(table, row["Id"], f"{name_key} longer than {name_max}")
            if not row["Description"].strip():
                report.add(table, row["Id"], "Description is empty")
            elif width(row["Description"]) > text_max:
                report.add(table, row["Id"], f"Description longer than {text_max}")
    for order, count in Counter(r["Order"] for r in animals).items():
        if count > 1:
            report.add("MAnimalResults", order, f"Order shared by {count} rows")
    for row in animals:
        n = len(sentences(row["Description"]))
        if not 3 <= n <= 5:
            report.add("MAnimalResults", row["Id"], f"Description has {n} sentences (want 3 to 5)")
    for row in colors:
        if row["MColorName"].endswith(("！", "。")):
            report.add("MColorResults", row["Id"], "MColorName must read on into the animal name")


def stage_of(q):
    if q["MAnimalGroupId"] != 0:
        return 3
    return 2 if q["MAnimalAxisId"] != 0 else 1


def check_questions(questions, answers, report):
    qids = {q["Id"] for q in questions}
    for a in answers:
        if a["MQuestionId"] not in qids:
            report.add("MAnswers", a["Id"], f"MQuestionId {a['MQuestionId']} names no question")
    per_question = {q["Id"]: [a for a in answers if a["MQuestionId"] == q["Id"]] for q in questions}
    for q in questions:
        stage = stage_of(q)
        if q["ResultType"] != stage:
            report.add("MQuestions", q["Id"], f"ResultType {q['ResultType']} but its ids make it stage {stage}")
        if stage == 2 and q["MAnimalAxisId"] not in AXES:
            report.add("MQuestions", q["Id"], f"MAnimalAxisId {q['MAnimalAxisId']} is not an axis")
        if stage == 3 and q["MAnimalGroupId"] not in GROUPS:
            report.add("MQuestions", q["Id"], f"MAnimalGroupId {q['MAnimalGroupId']} is not a group")
        if not q["Description"].strip():
            report.add("MQuestions", q["Id"], "Description is empty")
        elif width(q["Description"]) > QUESTION_MAX:
            report.add("MQuestions", q["Id"], f"question text longer than {QUESTION_MAX}")
        check_answers_of(q, stage, per_question[q["Id"]], report)


def check_answers_of(q, stage, rows, report):
    buttons, limit, wanted = (4, FOUR_BUTTON_MAX, 4) if stage == 3 else (2, TWO_BUTTON_MAX, 2)
    if not rows:
        report.add("MQuestions", q["Id"], "question has no answer (it could never be answered)")
    elif len(rows) > buttons:
        report.add("MQuestions", q["Id"], f"{len(rows)} answers but its control has {buttons} buttons")
    elif len(rows) != wanted:
        report.add("MQuestions", q["Id"], f"{len(rows)} answers, this content wants {wanted}")
    for a in rows:
        if not a["Description"].strip():
            report.add("MAnswers", a["Id"], "Description is empty")
        elif width(a["Description"]) > limit:
            report.add("MAnswers", a["Id"], f"answer text longer than {limit} for a {buttons}-button control")
        if a["Weight"] < 1 or (stage == 1 and a["Weight"] > 3):
            report.add("MAnswers", a["Id"], f"Weight {a['Weight']} outside {'1 to 3' if stage == 1 else '1 or more'}")
    scored = [a["ResultId"] for a in rows]
    if len(set(scored)) != len(scored):
        report.add("MQuestions", q["Id"], "two answers score the same result")
    if stage == 1 and set(scored) != set(AXES):
        report.add("MQuestions", q["Id"], "axis answers must score Inner (1) and Outer (2) once each")


def check_hierarchy(questions, answers, axes, groups, report):
    """Answers stay inside their branch, and every branch can reach a result."""
    axis_groups = {r["Id"]: {r["MAnimalGroupId1"], r["MAnimalGroupId2"]} for r in axes}
    group_animals = {r["Id"]: {r[f"MAnimalResultId{i}"] for i in range(1, 5)} for r in groups}
    if set(axis_groups) != set(AXES) or sorted(g for s in axis_groups.values() for g in s) != list(GROUPS):
        report.add("MAnimalAxes", "-", "must split the four groups between the two axes")
    flat = sorted(a for s in group_animals.values() for a in s)
    if set(group_animals) != set(GROUPS) or flat != list(ANIMALS):
        report.add("MAnimalGruops", "-", "must split the sixteen animals between the four groups")
    by_question = {q["Id"]: q for q in questions}
    for a in answers:
        q = by_question.get(a["MQuestionId"])
        if q is None:
            continue
        stage = stage_of(q)
        if stage == 2 and a["ResultId"] not in axis_groups.get(q["MAnimalAxisId"], set()):
            report.add("MAnswers", a["Id"], f"group answer scores {a['ResultId']}, not a group of axis {q['MAnimalAxisId']}")
        if stage == 3 and a["ResultId"] not in group_animals.get(q["MAnimalGroupId"], set()):
            report.add("MAnswers", a["Id"], f"animal answer scores {a['ResultId']}, not an animal of group {q['MAnimalGroupId']}")
        if stage == 3 and q["MAnimalAxisId"] not in (0, *[x for x, s in axis_groups.items() if q["MAnimalGroupId"] in s]):
            report.add("MQuestions", q["Id"], "MAnimalAxisId does not match the axis of its group")


def check_paths(questions, answers, switches, report):
    """Every route through the stages asks the same number of questions as the progress bar."""
    axis_count = sum(1 for q in questions if stage_of(q) == 1)
    scored_by = {}
    for a in answers:
        scored_by.setdefault(a["MQuestionId"], set()).add(a["ResultId"])
    ends = sorted({s["QuestionEndCount"] for s in switches})
    for axis in AXES:
        group_qs = [q for q in questions if stage_of(q) == 2 and q["MAnimalAxisId"] == axis]
        reachable = {g for q in group_qs for g in scored_by.get(q["Id"], set()) if g in GROUPS}
        if not reachable:
            report.add("MQuestions", f"axis {axis}", "no group question scores a group")
        for group in sorted(reachable):
            animal_qs = [q for q in questions if stage_of(q) == 3 and q["MAnimalGroupId"] == group]
            if not any(r in ANIMALS for q in animal_qs for r in scored_by.get(q["Id"], set())):
                report.add("MQuestions", f"group {group}", "no animal question scores an animal")
            route = [axis_count, axis_count + len(group_qs), axis_count + len(group_qs) + len(animal_qs)]
            if PROFILE_QUESTIONS + route[-1] != FULL_DIAGNOSIS:
                report.add("MQuestions", f"axis {axis} group {group}",
                           f"{PROFILE_QUESTIONS + route[-1]} questions in all, the progress bar counts {FULL_DIAGNOSIS}")
            if ends != [n for n in route if n > 0]:
                report.add("MQuestionSwitches", "-", f"QuestionEndCount {ends} but axis {axis} group {group} ends its stages at {route}")


def outcome_stats(questions, answers, animals):
    """Exact result shares when every answer is equally likely, per stage."""
    order = {r["Id"]: r["Order"] for r in animals}
    by_q = {q["Id"]: [a for a in answers if a["MQuestionId"] == q["Id"]] for q in questions}
    lines = []
    for group in GROUPS:
        qs = [q for q in questions if stage_of(q) == 3 and q["MAnimalGroupId"] == group]
        states = Counter({(): 1})
        for q in qs:
            step = Counter()
            for state, count in states.items():
                for a in by_q[q["Id"]]:
                    scores = dict(state)
                    scores[a["ResultId"]] = scores.get(a["ResultId"], 0) + a["Weight"]
                    step[tuple(sorted(scores.items()))] += count
            states = step
        wins = Counter()
        for state, count in states.items():
            wins[min(state, key=lambda kv: (-kv[1], order.get(kv[0], 1 << 30)))[0]] += count
        total = sum(wins.values())
        names = {r["Id"]: r["MAnimalName"] for r in animals}
        lines.append(f"group {group}: " + ", ".join(f"{names.get(k, k)} {100 * v / total:.1f}%" for k, v in sorted(wins.items())))
    return lines


def main(argv):
    stats = "--stats" in argv
    args = [a for a in argv if a != "--stats"]
    directory = Path(args[0]) if args else Path(__file__).resolve().parents[2] / "assets" / "MasterData"
    report = Report()
    tables = {name: load(directory, name, report) for name in KEYS}
    for name, rows in tables.items():
        check_unique_ids(name, rows, report)
    check_results(tables["MAnimalResults"], tables["MColorResults"], report)
    check_questions(tables["MQuestions"], tables["MAnswers"], report)
    check_hierarchy(tables["MQuestions"], tables["MAnswers"], tables["MAnimalAxes"], tables["MAnimalGruops"], report)
    check_paths(tables["MQuestions"], tables["MAnswers"], tables["MQuestionSwitches"], report)
    report.print()
    if stats and not report.problems:
        print("\n".join(outcome_stats(tables["MQuestions"], tables["MAnswers"], tables["MAnimalResults"])))
    counts = ", ".join(f"{name} {len(rows)}" for name, rows in tables.items())
    print(f"{len(report.problems)} problem(s); rows: {counts}", file=sys.stderr)
    return 1 if report.problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
