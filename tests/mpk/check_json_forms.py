#!/usr/bin/env python3
"""Validates the JSON that mpk really prints against the schemas in docs/schemas: every form (mission,
verify, info, diff, manifest) on the sample missions, on missions built from the test documents, on damaged
and random files. Each schema must also refuse a document that breaks it (another format, an unknown key, a
missing key), so that a schema that takes anything cannot pass.

Usage: tests/mpk/check_json_forms.py MPK_BINARY SOURCE_DIR
"""
import copy
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

import jsonschema

MPK, SOURCE = sys.argv[1], sys.argv[2]
SCHEMAS = os.path.join(SOURCE, "docs", "schemas")
failures = []


def schema(form):
    with open(os.path.join(SCHEMAS, form + "-1.schema.json"), encoding="utf-8") as f:
        document = json.load(f)
    jsonschema.Draft202012Validator.check_schema(document)
    return jsonschema.Draft202012Validator(document)


VALIDATORS = {form: schema(form) for form in ("mpk.mission", "mpk.verify", "mpk.info", "mpk.diff", "mpk.manifest")}


def mpk(*arguments, expect=(0,)):
    run = subprocess.run([MPK, *arguments], capture_output=True)
    if run.returncode not in expect:
        failures.append(f"mpk {' '.join(arguments)}: exit {run.returncode}: {run.stderr.decode(errors='replace')}")
    return run.stdout


def check(form, text, what):
    try:
        document = json.loads(text)
    except ValueError as error:
        failures.append(f"{what}: not JSON: {error}")
        return None
    validator = VALIDATORS[form]
    errors = sorted(validator.iter_errors(document), key=str)
    if errors:
        failures.append(f"{what}: does not follow {form}/1: {errors[0].message} at {list(errors[0].absolute_path)}")
    if document.get("format") != form + "/1":
        failures.append(f"{what}: format is {document.get('format')!r}")
    return document


def refuses(form, document, what):
    if VALIDATORS[form].is_valid(document):
        failures.append(f"the {form}/1 schema takes {what}")


def check_refusals(form, document):
    """The schema must refuse the real document once it is broken in a few plain ways."""
    if document is None:
        return
    other = copy.deepcopy(document)
    other["format"] = form + "/2"
    refuses(form, other, "another version")
    extra = copy.deepcopy(document)
    extra["surprise"] = 1
    refuses(form, extra, "an unknown key")
    for key in list(document):
        missing = copy.deepcopy(document)
        del missing[key]
        refuses(form, missing, f"a document without {key!r}")


work = tempfile.mkdtemp()
try:
    os.chdir(work)
    samples = os.path.join(SOURCE, "examples", "workspace")
    tests = os.path.join(SOURCE, "tests", "data", "mpk")
    shutil.copytree(os.path.join(tests, "game"), "game")
    mpk("build", "--catalogues", "game", "-o", "desert.mpk", os.path.join(tests, "json", "desert.json"))
    with open("desert.mpk", "rb") as f:
        good = f.read()
    with open("broken.mpk", "wb") as f:
        f.write(good[:200] + b"X" + good[201:])
    random.seed(11)
    with open("random.bin", "wb") as f:
        f.write(bytes(random.randrange(256) for _ in range(2048)))
    saved = sorted(os.path.join(samples, "data", "savegame", name)
                   for name in os.listdir(os.path.join(samples, "data", "savegame")) if name.endswith(".mpk"))

    # mpk.mission/1: with and without catalogues, and what build makes of it.
    for mission, catalogues in [(m, samples) for m in saved] + [("desert.mpk", "game")]:
        for extra in ([], ["--catalogues", catalogues]):
            text = mpk("show", "--json", *extra, mission)
            document = check("mpk.mission", text, f"show --json {' '.join(extra)} {mission}")
    check_refusals("mpk.mission", document)
    if document is not None and document["sides"][0]["slots"]:
        wrong = copy.deepcopy(document)
        del wrong["sides"][0]["slots"][11]
        refuses("mpk.mission", wrong, "a side of 11 slots")

    # mpk.verify/1: good, failed and refused files, slot and profile problems, in one and in several processes.
    os.mkfifo("fifo.mpk")
    for arguments in (["verify", "--json", *saved],
                      ["verify", "--json", "--catalogues", "game", *saved, "desert.mpk"],
                      ["verify", "--json", "-j", "3", "--catalogues", samples, "broken.mpk", "fifo.mpk", "missing.mpk",
                       *saved],
                      ["verify", "--json", "random.bin", "no-such-folder/"]):
        document = check("mpk.verify", mpk(*arguments, expect=(0, 1)), " ".join(arguments))
    check_refusals("mpk.verify", document)

    # mpk.info/1: sound, damaged, random and missing files.
    document = check("mpk.info", mpk("info", "--json", *saved, "desert.mpk", "broken.mpk", "random.bin", "missing.mpk",
                                     expect=(1,)), "info --json")
    check_refusals("mpk.info", document)
    if document is not None and len(document["files"][-2]["packets"]) != 64:
        failures.append("info --json lists other than 64 entries of the random file's table")

    # The catalogue findings: a catalogue of every kind of finding, alone and before a mission.
    shutil.copytree(os.path.join(tests, "bad-game"), "bad-game")
    for arguments in (["verify", "--json", "--catalogues", "bad-game", "--catalogues-only"],
                      ["verify", "--json", "--catalogues", "bad-game", "desert.mpk"]):
        document = check("mpk.verify", mpk(*arguments, expect=(1,)), " ".join(arguments))
        if document is not None and len(document.get("catalogueFindings", [])) != 7:
            failures.append(f"{' '.join(arguments)}: not the 7 findings of bad-game")

    # A mission that differs from desert.mpk in one stored profile only.
    mpk("unpack", "desert.mpk", "desert-packets")
    with open(os.path.join("desert-packets", "packet-0.bin"), "rb") as f:
        text = f.read()
    with open("other-profile.bin", "wb") as f:
        f.write(re.sub(rb'PilotProfile="[^"]*"', b'PilotProfile="p_other"', text, count=1))
    shutil.copy("desert.mpk", "other-profiles.mpk")
    mpk("replace", "other-profiles.mpk", "0", "other-profile.bin")

    # mpk.diff/1: the same file, the same mission, different missions with and without catalogues, and
    # missions that differ in their stored profiles.
    for a, b, extra in ((saved[0], saved[0], []), (saved[0], saved[1], []), (saved[0], saved[1], ["--catalogues", samples]),
                        ("desert.mpk", saved[0], ["--catalogues", "game"]), ("desert.mpk", "other-profiles.mpk", [])):
        document = check("mpk.diff", mpk("diff", "--json", *extra, a, b, expect=(0, 1)), f"diff --json {a} {b}")
    if document is not None and [d["field"] for d in document["differences"]] != ["storedPilotProfile"]:
        failures.append(f"diff --json of a stored profile: {document['differences']}")
    check_refusals("mpk.diff", document)

    # mpk.manifest/1
    mpk("unpack", saved[0], "packets")
    with open(os.path.join("packets", "manifest.json"), encoding="utf-8") as f:
        document = check("mpk.manifest", f.read(), "the manifest of unpack")
    check_refusals("mpk.manifest", document)
finally:
    os.chdir("/")
    shutil.rmtree(work, ignore_errors=True)

for failure in failures:
    print("FAIL:", failure, file=sys.stderr)
if failures:
    sys.exit(1)
print("every JSON form follows its schema")
