# Drives `cinderwood content` against the shipped catalogue and small broken ones in WORK_DIR.
# cmake -DCINDERWOOD=<exe> -DWORK_DIR=<dir> -P ContentCommand.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# run(<expected exit> <regex stdout must match> <regex stderr must match> args...)
function(run expected_rc out_regex err_regex)
  execute_process(COMMAND "${CINDERWOOD}" ${ARGN}
    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc STREQUAL expected_rc)
    message(FATAL_ERROR "cinderwood ${ARGN}: exit ${rc}, expected ${expected_rc}\nstdout: ${out}\nstderr: ${err}")
  endif()
  if(NOT out MATCHES "${out_regex}")
    message(FATAL_ERROR "cinderwood ${ARGN}: printed [${out}], expected to match [${out_regex}]")
  endif()
  if(NOT err MATCHES "${err_regex}")
    message(FATAL_ERROR "cinderwood ${ARGN}: wrote [${err}] to stderr, expected to match [${err_regex}]")
  endif()
endfunction()

# The shipped input data and catalogues are clean; ids, names, categories and stack sizes in file order.
run(0 "input.json: 0 errors, 0 warnings\n[^\n]*input.json: [0-9]+ buttons, [0-9]+ axes, [0-9]+ on-screen buttons\n[^\n]*sounds.json: 0 errors, 0 warnings\n[^\n]*palette.json: 0 errors, 0 warnings\n[^\n]*models.json: 0 errors, 0 warnings\n[^\n]*items.json: 0 errors, 0 warnings\n.*items.json: 31 items in 6 categories\n[^\n]*creatures.json: 0 errors, 0 warnings\n[^\n]*creatures.json: 4 creature kinds\n[^\n]*startup.json: 0 errors, 0 warnings\n[^\n]*startup.json: 4 inventory and 3 hotbar entries\n[^\n]*surfaces.json: 0 errors, 0 warnings\n[^\n]*surfaces.json: 8 surfaces\n[^\n]*loot.json: 0 errors, 0 warnings\n[^\n]*loot.json: 5 loot tables, 5 mineable kinds, 3 containers\n[^\n]*pieces.json: 0 errors, 0 warnings\n[^\n]*pieces.json: 13 pieces\n[^\n]*guidance.json: 0 errors, 0 warnings\n[^\n]*guidance.json: 6 hints, 6 goals\n[^\n]*vitals.json: 0 errors, 0 warnings\n$" "^$" content check)
run(0 "^0\tWood\tResources\t32\n1\tStone\tResources\t32\n.*\n30\tBoots\tClothing\t1\n$" "^$" content items)

# Errors refuse the catalogue (exit 1) and name the line, item and field.
set(bad "${WORK_DIR}/bad.json")
file(WRITE "${bad}" "{\"categories\": [{\"name\": \"A\", \"items\": [\n  {\"name\": \"x\", \"stackSize\": 0}\n]}]}\n")
run(1 "error: item \"x\"[^\n]*field \"stackSize\"[^\n]*\n.*1 error, 0 warnings" "^$" content check "${bad}")
run(1 "^$" "field \"stackSize\"" content items "${bad}")
file(WRITE "${WORK_DIR}/malformed.json" "{\"categories\": [\n  {\"name\": \"A\",,}\n]}\n")
run(1 "malformed.json:2: error: malformed JSON" "^$" content check "${WORK_DIR}/malformed.json")
run(1 "cannot open" "^$" content check "${WORK_DIR}/missing.json")

# Input data: an unknown key refuses the file and names the button and the field.
file(MAKE_DIRECTORY "${WORK_DIR}/keys")
file(WRITE "${WORK_DIR}/keys/input.json" "{\"axes\": [], \"buttons\": [{\"name\": \"Jump\", \"key\": \"Sofa\"}]}\n")
run(1 "error: button \"Jump\" \\(buttons\\[0\\]\\), field \"key\": unknown key 'Sofa'.*the game reads 'Horizontal'" "^$"
    content check "${WORK_DIR}/keys/input.json")

# Hints and goals given by name: an unknown condition refuses the file and names the hint.
file(MAKE_DIRECTORY "${WORK_DIR}/guide")
file(WRITE "${WORK_DIR}/guide/guidance.json" "{\"goals\": [], \"hints\": [{\"name\": \"a\", \"text\": \"A\", \"shows\": \"soon\", \"done\": [{\"event\": \"slept\"}]}]}\n")
run(1 "error: hint \"a\" \\(hints\\[0\\]\\), field \"shows\": 'soon' is not one of" "^$"
    content check "${WORK_DIR}/guide/guidance.json")

# The player's needs: a number out of range refuses the file and names the field.
file(MAKE_DIRECTORY "${WORK_DIR}/needs")
file(WRITE "${WORK_DIR}/needs/vitals.json" "{\"thirst\": {\"damagePeriod\": 0}}\n")
run(1 "vitals.json: error: field \"thirst.damagePeriod\"" "^$" content check "${WORK_DIR}/needs/vitals.json")

# Warnings only (exit 2 for check): the catalogue is still usable, so items lists it.
set(warn "${WORK_DIR}/warn.json")
file(WRITE "${warn}" "{\"categories\": [{\"name\": \"A\", \"items\": [{\"name\": \"x\"}, {\"name\": \"x\"}]}]}\n")
run(2 "warning: item \"x\"[^\n]*duplicate item name" "^$" content check "${warn}")
run(0 "^0\tx\tA\t1\n1\tx\tA\t1\n$" "duplicate item name" content items "${warn}")

# A creature catalogue given by name is checked as one: an unknown goal and a missing eat
# time are errors naming the creature and the field.
set(creatures "${WORK_DIR}/creatures.json")
file(WRITE "${creatures}" "{\"creatures\": [{\"name\": \"fox\", \"parts\": [{\"name\": \"Torso\", \"position\": [0, 1, 0]}],
  \"movement\": {\"walkSpeed\": 1, \"runSpeed\": 4},
  \"goals\": [{\"goal\": \"Sleep\", \"priority\": [0, 1]}], \"actions\": [{\"action\": \"Eat\"}]}]}\n")
run(1 "creature \"fox\"[^\n]*field \"goals\\[0\\].goal\"[^\n]*Sleep.*creature \"fox\"[^\n]*field \"actions\\[0\\].eatTime\".*2 errors" "^$" content check "${creatures}")

# Numbers that do not fit are refused with their line and field, never a crash.
file(WRITE "${WORK_DIR}/huge.json" "{\"categories\": [{\"name\": \"A\", \"items\": [\n  {\"name\": \"x\", \"stackSize\": 1e400}]}]}\n")
run(1 "huge.json:2: error: field \"categories\\[0\\].items\\[0\\].stackSize\"" "^$" content check "${WORK_DIR}/huge.json")
file(WRITE "${WORK_DIR}/wrap.json" "{\"categories\": [{\"name\": \"A\", \"items\": [{\"name\": \"x\", \"stackSize\": 18446744073709551615}]}]}\n")
run(1 "item \"x\"[^\n]*field \"stackSize\": is 18446744073709551615, out of range" "^$" content check "${WORK_DIR}/wrap.json")
# A misspelt property name is an error; a world object without a model a warning.
file(WRITE "${WORK_DIR}/names.json" "{\"propertyDefinitions\": [{\"name\": \"Durability\", \"type\": \"Float\"}], \"categories\": [{\"name\": \"A\", \"items\": [{\"name\": \"x\", \"properties\": [{\"name\": \"Durabilty\", \"type\": \"Float\", \"value\": 1}]}]}]}\n")
run(1 "item \"x\"[^\n]*field \"properties\\[0\\].name\"[^\n]*did you mean \"Durability\"" "^$" content check "${WORK_DIR}/names.json")
file(WRITE "${WORK_DIR}/object.json" "{\"categories\": [{\"name\": \"A\", \"items\": [{\"name\": \"x\", \"worldObject\": \"Nowhere Pickup\"}]}]}\n")
run(2 "warning: item \"x\"[^\n]*field \"worldObject\": the world object \"Nowhere Pickup\" has no model" "^$" content check "${WORK_DIR}/object.json")

# Loot data: an unknown item is an error naming the table and entry; chances of 0 refuse the table.
file(MAKE_DIRECTORY "${WORK_DIR}/loot")
file(WRITE "${WORK_DIR}/loot/loot.json" "{\"tables\": [{\"name\": \"Oak\", \"entries\": [{\"item\": \"Wod\", \"chance\": 1}]},\n  {\"name\": \"Rock\", \"entries\": [{\"item\": \"Stone\", \"chance\": 0}]}]}\n")
run(1 "error: table \"Oak\" \\(tables\\[0\\]\\), field \"entries\\[0\\].item\": unknown item 'Wod' \\(did you mean 'Wood'\\?\\).*error: table \"Rock\"[^\n]*chances add up to 0" "^$"
    content check "${WORK_DIR}/loot/loot.json")
