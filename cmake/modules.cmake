# Host runtime ------------------------------------------------------------
torvik_module(platform_app    platform/app    PUBLIC Threads::Threads PRIVATE fmt::fmt SDL2::SDL2)
torvik_module(platform_prefs  platform/prefs  PRIVATE platform_app SQLite::SQLite3)
torvik_module(platform_engine platform/engine PUBLIC glm::glm PRIVATE platform_app)
torvik_module(platform_data   platform/data   PUBLIC platform_engine nlohmann_json::nlohmann_json PRIVATE platform_app)
torvik_module(platform_anim   platform/anim   PUBLIC platform_engine PRIVATE platform_app platform_data)
torvik_module(platform_input  platform/input  PUBLIC platform_engine PRIVATE platform_app)
torvik_module(platform_ui     platform/ui     PUBLIC platform_data platform_engine PRIVATE platform_input)
torvik_module(platform_camera platform/camera PUBLIC platform_engine PRIVATE platform_data platform_input)
torvik_module(platform_audio  platform/audio  PUBLIC platform_data platform_engine glm::glm
              PRIVATE platform_app SDL2::SDL2 fmt::fmt)
# The render folder builds three libraries. Its CPU side (materials and their
# property ids, mesh data, projections) and the scene's render components
# (render/components: cameras, mesh renderers, lights...) need no GL, so
# headless runs, tests and --check-data load and run scenes with them; the rest
# is the GL backend, used only where something is drawn (platform_window).
set(render_cpu platform/render/material platform/render/material_property_block platform/render/property_set
    platform/render/shader platform/render/mesh_data platform/render/projection platform/render/model)
list(TRANSFORM render_cpu APPEND .cpp OUTPUT_VARIABLE render_cpu_sources)
list(TRANSFORM render_cpu APPEND .h OUTPUT_VARIABLE render_cpu_headers)
torvik_module(platform_render_cpu "" SOURCES ${render_cpu_sources}
              HEADERS ${render_cpu_headers} platform/render/texture.h platform/render/image_effects.h
              PUBLIC glm::glm PRIVATE PkgConfig::TINYGLTF)
file(GLOB render_gl_sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/src
     ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/render/*.cpp)
file(GLOB render_gl_headers CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}/src
     ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/render/*.h)
list(REMOVE_ITEM render_gl_sources ${render_cpu_sources})
list(REMOVE_ITEM render_gl_headers ${render_cpu_headers} platform/render/texture.h platform/render/image_effects.h)
torvik_module(platform_render "" SOURCES ${render_gl_sources} HEADERS ${render_gl_headers}
              PUBLIC platform_render_cpu glm::glm
              PRIVATE SDL2::SDL2 PkgConfig::EPOXY PkgConfig::IMGUI PkgConfig::STB)
torvik_module(platform_render_components platform/render/components PUBLIC platform_engine platform_render_cpu
              PRIVATE platform_data platform_ui)
# Physics over Bullet, and the car over physics.
torvik_module(platform_physics platform/physics PUBLIC platform_engine platform_render_cpu
              PRIVATE platform_data platform_render_components ${BULLET_LIBRARIES})
target_include_directories(platform_physics PRIVATE ${BULLET_INCLUDE_DIRS})
torvik_module(platform_vehicle platform/vehicle PUBLIC platform_engine platform_ui
              PRIVATE platform_audio platform_data platform_physics)
torvik_module(platform_ads    platform/ads    PUBLIC platform_engine PRIVATE platform_app platform_input fmt::fmt)
torvik_module(platform_runtime platform/runtime PUBLIC platform_ads platform_data platform_engine
              PRIVATE platform_anim platform_app platform_audio platform_input platform_physics
                      platform_prefs platform_render_components platform_ui platform_vehicle)
# The window, input pump and the drawing of a frame; the only place with GL.
torvik_module(platform_window platform/window PUBLIC platform_ads platform_render platform_render_cpu platform_runtime glm::glm
              PRIVATE platform_anim platform_app platform_data platform_engine platform_input platform_physics
                      platform_prefs platform_render_components platform_ui SDL2::SDL2)

# The parking planner: plain geometry in, a path out; it depends on nothing of
# the game or the host. No contracted multiply-adds, so a path is the same on every machine.
torvik_module(planner planner)
target_compile_options(planner PRIVATE -ffp-contract=off)

# The game ----------------------------------------------------------------
torvik_module(game_core   core   PUBLIC platform_app platform_data platform_engine platform_ui PRIVATE platform_input)
torvik_module(game_scenes scenes PUBLIC platform_engine
              PRIVATE game_core platform_anim platform_app platform_data platform_prefs platform_ui)
# The ad service over the host's mediation; it answers the scene transition's interstitial requests.
torvik_module(game_ads    ads    PUBLIC game_core game_scenes platform_ads platform_data platform_engine
              PRIVATE platform_app platform_prefs platform_ui fmt::fmt)

# The garage: car browser, purchases, race-type and level windows, rating, cameras; and the car parts.
torvik_module(game_menu   menu   PUBLIC game_core platform_data platform_engine platform_input platform_render_cpu
              PRIVATE platform_app platform_camera platform_physics platform_prefs platform_render_components platform_ui
                      fmt::fmt)

torvik_module(game_presentation presentation PUBLIC game_core platform_engine
              PRIVATE platform_app platform_audio platform_data platform_prefs platform_render_components platform_ui
                      platform_vehicle fmt::fmt)

# Level play (src/game): level set-up and car spawn, parking rules, obstacles, outcome windows,
# checkpoints, trailers, coins. Driving (src/driving): driver input, skid marks, cameras.
torvik_module(game_levels game PUBLIC game_core platform_anim platform_audio platform_engine
              PRIVATE game_scenes platform_app platform_data platform_input platform_physics platform_prefs
                      platform_render_components platform_runtime platform_ui platform_vehicle fmt::fmt)
torvik_module(game_driving driving PUBLIC game_core platform_engine
              PRIVATE platform_app platform_audio platform_data platform_input platform_physics platform_prefs
                      platform_render_components platform_runtime platform_ui platform_vehicle fmt::fmt)

# The parking assistant: the planner over the level's geometry, the guide line and the autopilot.
torvik_module(game_assist assist PUBLIC planner platform_engine
              PRIVATE game_driving game_levels platform_app platform_data platform_input platform_physics platform_prefs
                      platform_render_components platform_render_cpu platform_runtime platform_ui platform_vehicle)

# Registers every game component type with the host.
torvik_module(game_registry registry PRIVATE game_ads game_assist game_core game_driving game_levels game_menu
              game_presentation game_scenes platform_data platform_physics platform_vehicle)

set(torvik_game_modules game_registry game_assist game_driving game_levels game_menu game_scenes game_ads game_core
    platform_runtime platform_window)
# The tests and benchmarks link the game as one shared library; the executable
# links the static modules themselves.
torvik_shared_game(torvik_game ${torvik_game_modules})

add_executable(torvik-parking src/main.cpp)
target_link_libraries(torvik-parking PRIVATE ${torvik_game_modules})
target_compile_definitions(torvik-parking PRIVATE TORVIK_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")

# Compares the README's pictures with what the build draws (scripts/make-pictures).
add_executable(picture_diff tests/support/picture_diff.cpp)
target_link_libraries(picture_diff PRIVATE PkgConfig::STB)

# Tests -------------------------------------------------------------------
if(TORVIK_BUILD_TESTS)
  # The layers: the graph drawn from the includes has no cycle and no upward
  # arrow; an upward include fails the build; a cycle, or a host module on a game
  # module, fails the configuration (tests/layers/CMakeLists.txt, one case each).
  add_test(NAME layers_graph COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/scripts/module-graph ${CMAKE_CURRENT_BINARY_DIR} --check)
  add_library(layers_upward_include OBJECT EXCLUDE_FROM_ALL tests/layers/upward_include.cxx)
  target_link_libraries(layers_upward_include PRIVATE platform_engine)
  add_test(NAME layers_upward_include
           COMMAND ${CMAKE_COMMAND} --build ${CMAKE_CURRENT_BINARY_DIR} --target layers_upward_include)
  set_tests_properties(layers_upward_include PROPERTIES
                       PASS_REGULAR_EXPRESSION "core/channel\\.h.*(No such file|not found)")
  foreach(case cycle host_on_game sound)
    add_test(NAME layers_case_${case} COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_SOURCE_DIR}/tests/layers
             -B ${CMAKE_CURRENT_BINARY_DIR}/layer-cases/${case} -DCASE=${case})
  endforeach()
  set_tests_properties(layers_case_cycle PROPERTIES
                       PASS_REGULAR_EXPRESSION "Module cycle: game_low -> game_high -> game_mid -> game_low")
  set_tests_properties(layers_case_host_on_game PROPERTIES
                       PASS_REGULAR_EXPRESSION "Host module platform_a depends on game_a2")
  # SHARDS: how many processes run a binary's tests with TORVIK_TEST_SHARDS on, so that none
  # runs much longer than half a minute under the sanitizers.
  torvik_tests(test_prefs   prefs   DEPS platform_prefs)
  torvik_tests(test_app     app     DEPS platform_app)
  torvik_tests(test_data    data    DEPS platform_data)
  torvik_tests(test_lifetime lifetime DEPS torvik_game)
  add_dependencies(test_lifetime torvik-parking)
  torvik_tests(test_engine  engine  DEPS platform_anim platform_prefs)
  torvik_tests(test_core    core    DEPS torvik_game)
  torvik_tests(test_render  render  DEPS platform_render torvik_game SHARDS 3)
  torvik_tests(test_ui      ui      DEPS platform_ui)
  torvik_tests(test_ads     ads     DEPS torvik_game)
  torvik_tests(test_ads_service ads_service DEPS platform_ads)
  torvik_tests(test_audio   audio   DEPS platform_audio)
  torvik_tests(test_game    game    DEPS torvik_game SHARDS 6)
  torvik_tests(test_menu    menu    DEPS torvik_game)
  torvik_tests(test_driving driving DEPS torvik_game SHARDS 2)
  torvik_tests(test_physics physics DEPS torvik_game)
  torvik_tests(test_vehicle vehicle DEPS torvik_game SHARDS 6)
  torvik_tests(test_levels  levels  DEPS torvik_game SHARDS 10)
  torvik_tests(test_planner planner DEPS planner game_assist torvik_game SHARDS 6)
  add_dependencies(test_planner torvik-parking)
  torvik_tests(test_presentation presentation DEPS platform_render torvik_game)
  torvik_tests(test_sound   sound   DEPS platform_audio SHARDS 3)
  add_dependencies(test_sound torvik-parking)
  # Measures recorded sound for the README's table and draws its spectrogram.
  add_executable(torvik-sound-report tools/sound_report.cpp)
  target_include_directories(torvik-sound-report PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  target_link_libraries(torvik-sound-report PRIVATE platform_audio PkgConfig::STB)
  add_dependencies(test_game torvik-parking)
  target_compile_definitions(test_game PRIVATE TORVIK_CMAKE="${CMAKE_COMMAND}")  # installs into a temporary prefix
  add_dependencies(test_menu torvik-parking)
  add_dependencies(test_driving torvik-parking)
endif()

if(TORVIK_BUILD_BENCH AND benchmark_FOUND)
  file(GLOB bench_srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/*.cpp)
  foreach(src ${bench_srcs})
    get_filename_component(bname ${src} NAME_WE)
    add_executable(bench_${bname} ${src})
    target_link_libraries(bench_${bname} PRIVATE torvik_game benchmark::benchmark Boost::headers)
    target_include_directories(bench_${bname} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
    target_compile_definitions(bench_${bname} PRIVATE TORVIK_SOURCE_DIR="${CMAKE_CURRENT_SOURCE_DIR}")
    if(bname MATCHES "^(physics_|free_drive)")  # compared with a bare Bullet world
      target_include_directories(bench_${bname} PRIVATE ${BULLET_INCLUDE_DIRS})
      target_link_libraries(bench_${bname} PRIVATE ${BULLET_LIBRARIES})
    endif()
  endforeach()
endif()
