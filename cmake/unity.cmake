# Batched ("unity") builds: the sources of each library and executable are
# compiled in batches of TORVIK_UNITY_BATCH, each batch one translation unit
# that includes its sources one after another. The headers the sources share
# are then parsed, and the templates they share instantiated and optimised,
# once per batch instead of once per source: that halves the build's CPU time.
# TORVIK_UNITY=OFF builds every source on its own (the same code).
#
# A source in a batch sees what the sources before it in that batch declared
# at file scope (their anonymous namespaces and static functions included), so
# two sources of one target that define the same file-local name do not build
# together. Such a source is listed below and builds on its own; a new clash
# fails to compile with a "redefinition" or "ambiguous" error naming both, in
# every build (the developer's too), so it shows before landing.
option(TORVIK_UNITY "Build the sources of each target in batches" ON)
set(TORVIK_UNITY_BATCH 16 CACHE STRING "sources per batch of a batched build")
if(NOT TORVIK_UNITY)
  return()
endif()

# Sources with file-local names that another source of their target also uses.
set(torvik_unity_alone
  src/driving/smooth_follow.cpp
  src/platform/app/log.cpp
  src/platform/app/realtime_timer.cpp
  src/platform/audio/sound_bank.cpp
  src/platform/physics/register_physics.cpp
  src/platform/physics/rigid_body.cpp
  src/platform/render/renderer.cpp
  src/platform/runtime/state_hash.cpp
  src/platform/ui/selectable.cpp
  src/platform/vehicle/vehicle_controller.cpp
  src/platform/window/ad_layout.cpp
  src/platform/window/event_pump.cpp
  src/platform/window/ui_to_paint.cpp
  src/platform/window/window_presenter.cpp
  tests/audio/audio_source_state_test.cpp
  tests/audio/engine_sound_test.cpp
  tests/driving/steering_wheel_test.cpp
  tests/engine/frame_contract_test.cpp
  tests/game/robustness_test.cpp
  tests/game/run_game_script_test.cpp
  tests/levels/level_scripts_test.cpp
  tests/levels/replay_log_test.cpp
  tests/planner/level_plans_test.cpp
  tests/presentation/mirror_screenshot_test.cpp
  tests/render/ad_layout_test.cpp
  tests/render/scene_frames_test.cpp
  tests/sound/car_sound_test.cpp
  tests/ui/controls_test.cpp
  tests/ui/draw_list_test.cpp
  tests/ui/held_pointer_test.cpp
  tests/ui/layout_test.cpp
  tests/vehicle/rest_in_town_test.cpp
  tests/vehicle/town_feel_test.cpp
)
list(TRANSFORM torvik_unity_alone PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
set_source_files_properties(${torvik_unity_alone} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)

get_property(torvik_targets DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
foreach(t ${torvik_targets})
  get_target_property(type ${t} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|EXECUTABLE)$")
    continue()  # the layer probe (an object library that must fail alone) and interface libraries
  endif()
  set_target_properties(${t} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TORVIK_UNITY_BATCH})
  # GCC warns of a type from an anonymous namespace used in a type "defined in
  # another file than the main file"; in a batch every source is such a file.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${t} PRIVATE -Wno-subobject-linkage)
  endif()
endforeach()
