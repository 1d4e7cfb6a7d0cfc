# Host runtime ------------------------------------------------------------
torvik_module(platform_app    platform/app    DEPS fmt::fmt Threads::Threads SDL2::SDL2)
torvik_module(platform_prefs  platform/prefs  DEPS platform_app SQLite::SQLite3)
torvik_module(platform_engine platform/engine DEPS platform_app glm::glm)
torvik_module(platform_data   platform/data   DEPS platform_engine nlohmann_json::nlohmann_json)
torvik_module(platform_anim   platform/anim   DEPS platform_data)
torvik_module(platform_input  platform/input  DEPS platform_engine)
torvik_module(platform_ui     platform/ui     DEPS platform_data platform_input)
torvik_module(platform_camera platform/camera DEPS platform_data platform_input)
torvik_module(platform_audio  platform/audio  DEPS platform_data SDL2::SDL2)
# The render folder builds three libraries. Its CPU side (materials and their
# property ids, mesh data, projections) and the scene's render components
# (render/components: cameras, mesh renderers, lights...) need no GL, so
# headless runs, tests and --check-data load and run scenes with them; the rest
# is the GL backend, used only where something is drawn (platform_window).
set(render_dir ${CMAKE_CURRENT_SOURCE_DIR}/src/platform/render)
set(render_cpu_sources ${render_dir}/material.cpp ${render_dir}/material_property_block.cpp
    ${render_dir}/property_set.cpp ${render_dir}/shader.cpp ${render_dir}/mesh_data.cpp
    ${render_dir}/projection.cpp ${render_dir}/model.cpp)
add_library(platform_render_cpu STATIC ${render_cpu_sources})
target_include_directories(platform_render_cpu PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(platform_render_cpu PUBLIC glm::glm PRIVATE PkgConfig::TINYGLTF)
file(GLOB render_gl_sources CONFIGURE_DEPENDS ${render_dir}/*.cpp)
list(REMOVE_ITEM render_gl_sources ${render_cpu_sources})
add_library(platform_render STATIC ${render_gl_sources})
target_include_directories(platform_render PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/src)
target_link_libraries(platform_render PUBLIC platform_render_cpu glm::glm SDL2::SDL2 PkgConfig::EPOXY
                      PkgConfig::IMGUI PkgConfig::STB)
torvik_module(platform_render_components platform/render/components DEPS platform_render_cpu platform_data platform_ui)
# Physics over Bullet, and the car over physics.
torvik_module(platform_physics platform/physics DEPS platform_data platform_render_components ${BULLET_LIBRARIES})
target_include_directories(platform_physics PRIVATE ${BULLET_INCLUDE_DIRS})
torvik_module(platform_vehicle platform/vehicle DEPS platform_physics platform_audio platform_input platform_ui)
torvik_module(platform_ads    platform/ads    DEPS platform_app platform_engine platform_input)
torvik_module(platform_runtime platform/runtime DEPS platform_anim platform_ui platform_audio platform_ads platform_prefs
               platform_render_components platform_physics platform_vehicle)
# The window, input pump and the drawing of a frame; the only place with GL.
torvik_module(platform_window platform/window DEPS platform_render platform_runtime)

# The parking planner: plain geometry in, a path out; it depends on nothing of
# the game or the host. No contracted multiply-adds, so a path is the same on every machine.
torvik_module(planner planner)
target_compile_options(planner PRIVATE -ffp-contract=off)

# The game ----------------------------------------------------------------
torvik_module(game_core   core   DEPS platform_data platform_prefs platform_ui)
# Scene switching and the ad service call each other: one library.
torvik_module(game_flow   "scenes;ads" DEPS game_core platform_ads platform_anim)

# The garage: car browser, purchases, race-type and level windows, rating, cameras; and the car parts.
torvik_module(game_menu   menu   DEPS game_flow game_core platform_camera platform_render_components platform_physics)

torvik_module(game_presentation presentation DEPS game_core platform_render_components platform_audio platform_prefs
              platform_vehicle)

# Level play (src/game): level set-up and car spawn, parking rules, obstacles, outcome windows,
# checkpoints, trailers, coins. Driving (src/driving): driver input, skid marks, cameras.
torvik_module(game_levels game DEPS game_core game_flow platform_physics platform_vehicle platform_anim platform_audio)
torvik_module(game_driving driving DEPS game_core platform_physics platform_vehicle platform_audio platform_render_components)

# The parking assistant: the planner over the level's geometry, the guide line and the autopilot.
torvik_module(game_assist assist DEPS planner game_levels game_driving platform_physics platform_vehicle
              platform_render_components platform_runtime)

torvik_module(game_registry registry DEPS game_assist game_driving game_levels game_menu game_flow game_core game_presentation
              platform_physics platform_vehicle)

set(torvik_game_modules game_registry game_assist game_driving game_levels game_menu game_flow game_core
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
  torvik_tests(test_prefs   prefs   DEPS platform_prefs)
  torvik_tests(test_app     app     DEPS platform_app)
  torvik_tests(test_data    data    DEPS platform_data)
  torvik_tests(test_lifetime lifetime DEPS torvik_game)
  add_dependencies(test_lifetime torvik-parking)
  torvik_tests(test_engine  engine  DEPS platform_anim platform_prefs)
  torvik_tests(test_core    core    DEPS torvik_game)
  torvik_tests(test_render  render  DEPS platform_render torvik_game)
  torvik_tests(test_ui      ui      DEPS platform_ui)
  torvik_tests(test_ads     ads     DEPS torvik_game)
  torvik_tests(test_ads_service ads_service DEPS platform_ads)
  torvik_tests(test_audio   audio   DEPS platform_audio)
  torvik_tests(test_game    game    DEPS torvik_game)
  torvik_tests(test_menu    menu    DEPS torvik_game)
  torvik_tests(test_driving driving DEPS torvik_game)
  torvik_tests(test_physics physics DEPS torvik_game)
  torvik_tests(test_vehicle vehicle DEPS torvik_game)
  torvik_tests(test_levels  levels  DEPS torvik_game)
  torvik_tests(test_planner planner DEPS planner game_assist torvik_game)
  add_dependencies(test_planner torvik-parking)
  torvik_tests(test_presentation presentation DEPS platform_render torvik_game)
  torvik_tests(test_sound   sound   DEPS platform_audio)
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
