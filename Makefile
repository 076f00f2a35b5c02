# Set-up and everyday commands. Everything goes through CMake; `make deps` installs what is missing.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 60

# The build folders' settings are the presets of CMakePresets.json (dev, asan, wasm, windows, cross);
# BUILD and the other folder variables move a build elsewhere.

# Times written into the packages come from the last commit, so that every build of one commit
# gives the same bytes: from git, or in the release's source archive, which has no history, from
# scripts/commit-time.txt, which git archive fills with the commit's time (.gitattributes).
SOURCE_DATE_EPOCH ?= $(shell if [ -e .git ]; then git log -1 --format=%ct; \
                       else sed -n '/^[0-9][0-9]*$$/p' scripts/commit-time.txt; fi 2>/dev/null)
ifneq ($(SOURCE_DATE_EPOCH),)
export SOURCE_DATE_EPOCH
endif


# Every target is phony (none names a file it makes) and carries a "## group: text" that make help
# shows; scripts/check-format.sh holds the Makefile to both.
.PHONY: all help deps build run check clean \
        test test-ctest test-load test-asan test-random test-cross test-cross-all test-differential-long \
        test-debian13 test-packages-foreign test-windows test-windows-if-built test-reproducible fuzz \
        bench bench-cross bench-startup bench-idle bench-error-boxes bench-startup-wine \
        package package-arm64 package-armhf deps-windows qt-windows package-windows release \
        web check-web test-web run-web bench-web dist-web

all: build ## loop: The same as build

# The "## group: text" of each target, by group in this order.
HELP_GROUPS = loop:Set-up and the everyday loop|test:Tests|web:The site in the browser|bench:Measurements|package:Packages and releases
help: ## loop: This list
	@awk -v groups='$(HELP_GROUPS)' -F ':[^#]*## ' ' \
	  /^[a-z0-9-]+:[^=]*## / { group = $$2; sub(/:.*/, "", group); text = $$2; sub(/^[^:]*: /, "", text); \
	    listed[group] = listed[group] sprintf("  %-24s %s\n", $$1, text) } \
	  END { n = split(groups, order, "|"); \
	    for (i = 1; i <= n; ++i) { split(order[i], g, ":"); printf "%s\n%s", g[2], listed[g[1]]; if (i < n) print "" } }' \
	  $(firstword $(MAKEFILE_LIST))
	@echo
	@echo "Variables: BUILD (build), JOBS (all cores; 6 on a shared machine), CROSS_TARGETS, RANDOM_ACTIONS,"
	@echo "FUZZ_SECONDS, DIFFERENTIAL_SCALE, REPRODUCIBLE_KINDS, DIST (dist). Build folders: build* (make clean);"
	@echo "their settings are the presets of CMakePresets.json (cmake --list-presets). CTest labels in BUILD:"
	@echo "fast, offscreen, desktop, a11y, packaging, web, web-page (ctest -L <label>)."

deps: ## loop: Install the Debian and npm packages that are missing (scripts/*packages*.txt)
	@bash scripts/deps.sh
	@bash scripts/web-deps.sh

build: deps ## loop: Configure (preset dev) and build the program, its tests and benchmarks in BUILD
	cmake --preset dev -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

run: build ## loop: Build and start the program
	$(BUILD)/app/tarvenic

# The core tests, the random use of the window (its fixed seeds, as in `make test`) and the window
# tests with megabyte texts once more under AddressSanitizer and UndefinedBehaviorSanitizer, in their
# own build folder and without the benchmarks. Qt is not instrumented; LeakSanitizer finds no leak in it.
# At -O1, the level AddressSanitizer's documentation suggests: every check stays, and the instrumented
# tests compile in a third less time than at -O2.
test-asan: deps ## test: The core and window tests under AddressSanitizer and UBSan (preset asan)
	cmake --preset asan -B $(ASAN_BUILD)
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target core_tests random_use_tests long_text_tests
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS) \
	  -R '^(core_tests|random_use_tests|random_use_tests_comma|long_text_tests)$$'

# The edit-compile-test loop: builds what changed and runs the quick tests (CTest label `fast`:
# the core, the window offscreen, start-up and exit, the formatting check), well under a minute on
# a warm build. `ctest -L <label>` in build/ runs one area: fast; offscreen (the window on Qt's
# offscreen platform); desktop (the program on X11, weston and sway, and its palettes under X11);
# a11y; packaging; web (the site: its core under node and the page); web-page (the page alone).
check: build ## loop: Build what changed and run the quick tests (CTest label fast)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) -L fast

# Every test, in stages, one after another (scripts/test-stages.sh), ending with a line per stage
# and its time:
#   build                  deps (the packages of scripts/debian-packages.txt), configure, build
#   test-ctest             the site built (make web), then every CTest entry of build/: the core, the
#                          window offscreen, random use with fixed seeds, start-up and exit, the
#                          program under X11, weston and sway, the screen reader over AT-SPI and Orca,
#                          the Debian package with lintian, the site (the core under node, the page
#                          in Chromium), the formatting, shell, JavaScript and Python checks
#   test-asan              the core and the window once more under the sanitizers (build-asan)
#   test-cross             the core on five other targets under qemu-user and wine (build-<triple>)
#   test-windows-if-built  the Windows program and its installer under wine, when Qt for Windows is
#                          cached; one line otherwise
TEST_STAGES ?= build test-ctest test-asan test-cross test-windows-if-built
test: deps ## test: Every test, stage by stage, with a line and a time per stage
	@bash scripts/test-stages.sh $(MAKE) $(TEST_STAGES)

test-ctest: web ## test: Every CTest entry of BUILD (after make build and make web)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every CTest entry ten times in a row with every core already busy (one busy loop per core, on the
# cores make is given), each run's result on a line (scripts/test-load.sh). The load is as many
# cores as nproc says: `taskset -c 0-3 make test-load` is a four-core machine. LOAD_RUNS: the runs.
LOAD_RUNS ?= 10
test-load: web ## test: Every CTest entry LOAD_RUNS times with every core busy, a line per run
	bash scripts/test-load.sh $(BUILD) $(LOAD_RUNS)

# Random use of the window with a seed from the clock and ten times the actions of the runs in
# `make test`, which take fixed seeds. The seed is printed; a failing run prints the command line
# that replays it. RANDOM_ACTIONS sets the length of the run.
RANDOM_ACTIONS ?= 50000
test-random: build ## test: Random use of the window, seed from the clock, RANDOM_ACTIONS actions
	QT_QPA_PLATFORM=offscreen TARVENIC_RANDOM_SEED=clock TARVENIC_RANDOM_ACTIONS=$(RANDOM_ACTIONS) \
	  $(BUILD)/tests/random_use_tests --gtest_filter=RandomUse.EveryActionKeepsTheRulesOfTheWindow

# The whole test suite in a clean Debian 13 root made by mmdebstrap (as root, with the network); not
# part of `make test`. The log goes to build-debian13/trixie.log.
test-debian13: ## test: Every test in a clean Debian 13 root (mmdebstrap; root and network)
	bash scripts/test-debian13.sh trixie

# core_bench: parse, format and solve timed beside strtold, snprintf and the same solve in long
# double, with the ratios and their goals; then the instructions of each (callgrind), which no
# machine's speed moves.
bench: build ## bench: core_bench and the instruction counts (callgrind)
	$(BUILD)/bench/core_bench
	bash bench/instructions.sh $(BUILD)

# core_bench for armhf and i386 beside this machine's x86-64 build, all three under qemu-user: no
# measure of a real processor, a check that no path is out of proportion on 32-bit (bench/cross.sh).
bench-cross: build ## bench: core_bench for armhf and i386 under qemu-user beside this machine
	JOBS=$(JOBS) bash bench/cross.sh $(BUILD)

# Start-up to the first paint beside a bare Qt window, and a minute of the idle window (Xvfb).
bench-startup: build ## bench: Start-up to the first paint beside a bare Qt window (Xvfb)
	bash bench/startup.sh $(BUILD)

bench-idle: build ## bench: A minute of the idle window (Xvfb)
	bash bench/idle.sh $(BUILD)

# The Debian package, in the build folder.
package: build ## package: The Debian package, in BUILD
	cd $(BUILD) && cpack -G DEB

# libFuzzer needs clang: a build folder of its own.
fuzz: deps ## test: The number parser under libFuzzer for FUZZ_SECONDS each (clang)
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DTARVENIC_BUILD_FUZZ=ON -DTARVENIC_BUILD_APP=OFF -DTARVENIC_BUILD_TESTS=OFF \
	  -DTARVENIC_BUILD_BENCH=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	mkdir -p $(FUZZ_BUILD)/corpus
	$(FUZZ_BUILD)/fuzz/number_text_fuzzer -max_total_time=$(FUZZ_SECONDS) \
	  -artifact_prefix=$(FUZZ_BUILD)/ \
	  $(FUZZ_BUILD)/corpus fuzz/seeds
	mkdir -p $(FUZZ_BUILD)/corpus-extended
	$(FUZZ_BUILD)/fuzz/extended_fuzzer -max_total_time=$(FUZZ_SECONDS) \
	  -artifact_prefix=$(FUZZ_BUILD)/extended- $(FUZZ_BUILD)/corpus-extended

# Every build folder, sysroot and test root in the tree (all are named build*); the caches outside
# it (ccache, Qt for Windows) stay.
clean: ## loop: Remove every build folder of the tree (caches outside it stay)
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WINDOWS_BUILD) $(ARM64_BUILD) $(ARM64_SYSROOT) \
	  $(ARMHF_BUILD) $(ARMHF_SYSROOT) build-*

# The core and its tests for other processors (qemu-user) and Windows (MinGW-w64 under wine), in
# build folders of their own; core_tables must print the same bytes there as on this machine.
# The targets are the lines of cmake/cross-targets.txt: make test runs those of its set "test"
# (64-bit and 32-bit ARM, 32-bit x86, big-endian IBM Z and 64-bit Windows); test-cross-all every
# one (the other Debian release architectures and 32-bit Windows as well).
CROSS_TARGETS     ?= $(shell bash scripts/lib/targets.sh list test)
CROSS_TARGETS_ALL ?= $(shell bash scripts/lib/targets.sh list all)
test-cross: build ## test: The core on the targets of set "test" of cmake/cross-targets.txt (preset cross)
	JOBS=$(JOBS) bash scripts/cross-test.sh $(BUILD) $(CROSS_TARGETS)

test-cross-all: build ## test: The core on every target of cmake/cross-targets.txt
	bash scripts/deps.sh scripts/cross-all-packages.txt
	JOBS=$(JOBS) bash scripts/cross-test.sh $(BUILD) $(CROSS_TARGETS_ALL)

# The differential test of the software arithmetic against the x87 at 100 times its usual size:
# about 140 million operations.
DIFFERENTIAL_SCALE ?= 100
test-differential-long: build ## test: The software arithmetic against the x87 at DIFFERENTIAL_SCALE times
	TARVENIC_DIFFERENTIAL_SCALE=$(DIFFERENTIAL_SCALE) $(BUILD)/tests/core_tests --gtest_filter='Differential.*'

# Resident memory of the real program over 2000 error boxes opened and closed by keys (Xvfb).
bench-error-boxes: build ## bench: Resident memory over 2000 error boxes (Xvfb)
	bash bench/error_boxes.sh $(BUILD)/app/tarvenic

# The whole program for 64-bit ARM (arm64) and for 32-bit ARM (armhf), in build-arm64 and
# build-armhf: Qt from a sysroot folder of that architecture (made by scripts/debian-sysroot.sh when
# missing, nothing installed on this machine), the window tests under qemu-user with the offscreen
# platform, and a .deb (scripts/cross-package.sh). Not part of `make test`.
ARM64_BUILD   ?= build-arm64
ARM64_SYSROOT ?= build-arm64-sysroot
ARMHF_BUILD   ?= build-armhf
ARMHF_SYSROOT ?= build-armhf-sysroot
package-arm64: ## package: The whole program and its .deb for arm64, in build-arm64
	JOBS=$(JOBS) bash scripts/cross-package.sh arm64 $(ARM64_BUILD) $(ARM64_SYSROOT)

package-armhf: ## package: The whole program and its .deb for armhf, in build-armhf
	JOBS=$(JOBS) bash scripts/cross-package.sh armhf $(ARMHF_BUILD) $(ARMHF_SYSROOT)

# The arm64 and armhf packages (made first if missing) installed by apt-get in clean Debian 12 roots
# of their own architecture, through qemu-user-static: the program solves there on this machine's
# X server with real keys, exits with code 0 and is purged (scripts/test-packages-foreign.sh). As
# root, with the network; not part of `make test`.
test-packages-foreign: ## test: The arm64 and armhf packages installed and run in clean roots (root and network)
	bash scripts/deps.sh scripts/foreign-packages.txt
	ls $(ARM64_BUILD)/tarvenic_*_arm64.deb >/dev/null 2>&1 || $(MAKE) package-arm64
	ls $(ARMHF_BUILD)/tarvenic_*_armhf.deb >/dev/null 2>&1 || $(MAKE) package-armhf
	bash scripts/test-packages-foreign.sh $(ARM64_BUILD)/tarvenic_*_arm64.deb \
	  $(ARMHF_BUILD)/tarvenic_*_armhf.deb

# The whole program for 64-bit Windows, in build-windows: Qt for Windows built once per machine from
# Debian's Qt sources into a cache outside the work tree (scripts/qt-windows.sh, about 45 minutes
# on two cores the first time), the program with MinGW-w64, and with CPack a 64-bit NSIS installer
# (Tarvenic-1.0-win64.exe) and a portable zip of the same files (Tarvenic-1.0-win64.zip). The SVG
# pictures are rendered by the build machine's own render_svg (Qt for Windows has no SVG module).
WINDOWS_BUILD ?= build-windows
QT_WINDOWS = $(shell bash scripts/qt-windows.sh --path)
deps-windows: deps ## package: Install the packages of the Windows build
	@bash scripts/deps.sh scripts/windows-packages.txt

qt-windows: deps-windows ## package: Build Qt for Windows once per machine into its cache (about 45 minutes)
	JOBS=$(JOBS) nice -n 10 bash scripts/qt-windows.sh

package-windows: qt-windows ## package: The Windows installer and zip, in build-windows (preset windows)
	cmake --preset dev -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target render_svg
	cmake --preset windows -B $(WINDOWS_BUILD) -DTARVENIC_QT_WINDOWS=$(QT_WINDOWS) \
	  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/$(shell dpkg-architecture -qDEB_BUILD_MULTIARCH)/cmake \
	  -DTARVENIC_HOST_RENDER_SVG=$(abspath $(BUILD))/assets/render_svg
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target tarvenic windows_runtime
	cd $(WINDOWS_BUILD) && cpack
	@ls -l $(WINDOWS_BUILD)/Tarvenic-*-win64.exe $(WINDOWS_BUILD)/Tarvenic-*-win64.zip

# The Windows program under wine64: the window tests (on the Windows platform), the real
# tarvenic.exe of the portable zip in Xvfb with openbox driven by xdotool (screenshots in
# build-windows/desktop), and the installer's silent install, start and uninstall in a new wine
# prefix (build-windows/install), and what a screen reader reads through UI Automation under wine 10
# in a Debian 13 root made once (build-windows/uia; tests/windows/uia.sh).
test-windows: package-windows ## test: The Windows program, installer and screen reader under wine
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target ui_tests long_text_tests random_use_tests \
	  regional_settings end_session windows_runtime
	bash tests/windows/window_tests.sh $(WINDOWS_BUILD)
	bash tests/windows/install.sh $(WINDOWS_BUILD)/Tarvenic-1.0-win64.exe \
	  $(WINDOWS_BUILD)/Tarvenic-1.0-win64.zip $(WINDOWS_BUILD)/install
	bash tests/windows/desktop.sh $(WINDOWS_BUILD)/install/portable/Tarvenic-1.0-win64 \
	  $(WINDOWS_BUILD) $(WINDOWS_BUILD)/desktop
	bash tests/windows/session_end.sh $(WINDOWS_BUILD)/install/portable/Tarvenic-1.0-win64 \
	  $(WINDOWS_BUILD) $(WINDOWS_BUILD)/session-end
	bash tests/windows/uia.sh $(WINDOWS_BUILD)/Tarvenic-1.0-win64.exe $(WINDOWS_BUILD)/uia

# Part of `make test` once Qt for Windows is in its cache; one line otherwise, and the stage's line
# of `make test` says "skipped" (scripts/test-stages.sh).
test-windows-if-built: ## test: test-windows when Qt for Windows is cached, else one line
	@if [ -f "$(QT_WINDOWS)/tarvenic-cache.done" ]; then \
	  $(MAKE) --no-print-directory test-windows; \
	else \
	  reason="no Qt for Windows in $(QT_WINDOWS) (make qt-windows builds it once, about 45 minutes on two cores)"; \
	  echo "test-windows: skipped, $$reason"; \
	  if [ -n "$$TARVENIC_STAGE_SKIPPED" ]; then echo "$$reason" >"$$TARVENIC_STAGE_SKIPPED"; fi; \
	fi

# The downloads of the last commit built twice and compared byte for byte (diffoscope shows any
# difference): once as a user rebuilds a download, from the release's source archive unpacked in
# another folder, without ccache and with no time given, once from a clone (scripts/reproducible.sh).
# The Debian package and the Windows installer and zip; REPRODUCIBLE_KINDS adds arm64 and armhf. Not
# part of `make test` (two whole builds).
REPRODUCIBLE_KINDS ?= deb windows
test-reproducible: deps-windows ## test: The downloads from the source archive and from a clone, compared byte for byte
	bash scripts/deps.sh scripts/reproducible-packages.txt
	JOBS=$(JOBS) bash scripts/reproducible.sh $(REPRODUCIBLE_KINDS)

# Every download of a release in dist/, from the last commit, with SHA256SUMS: the Debian packages
# for amd64, arm64 and armhf, the Windows installer and zip, the web site's archive when the tree
# builds one, and the source archive (scripts/release.sh).
release: deps-windows ## package: Every download of the last commit in dist/, with SHA256SUMS
	JOBS=$(JOBS) bash scripts/release.sh

# The Windows program's start-up to its first paint beside a bare Qt window built the same way, both
# under wine64 (bench/startup-wine.sh): the ratio of the medians in one run.
bench-startup-wine: package-windows ## bench: The Windows program's start-up beside a bare Qt window, under wine
	cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target startup_full startup_bare windows_runtime
	bash bench/startup-wine.sh $(WINDOWS_BUILD)

# The site in the browser: the core in WebAssembly (Debian's emscripten, the preset wasm) and every
# file of the static site, servable by any static host (.wasm as application/wasm). It is the
# target `web` of $(BUILD) (cmake/WebSite.cmake, web/CMakeLists.txt), built in $(WASM_BUILD) with
# the site in $(WEB_SITE), again only in what changed.
#   check-web  the loop for a change to the page: the site built again and the page's tests in
#              Chromium (WebKit and Gecko take half a minute more: test-web)
#   test-web   every test of the site: the core under node, the page in Chromium, WebKit and Gecko
#              (part of make test)
#   run-web    serves it on 127.0.0.1:8000
#   bench-web  its bytes after brotli, its loading and its solve (bench/web/)
#   dist-web   its archive, Tarvenic-<version>-web.tar.gz, in $(DIST) (part of make release)
WASM_BUILD = $(BUILD)/wasm
WEB_SITE   = $(WASM_BUILD)/site
DIST      ?= dist
web: build ## web: The site in the browser, built again in what changed
	JOBS=$(JOBS) cmake --build $(BUILD) --target web

# check-web builds in a configured BUILD, without make build's set-up: on a fresh tree, that first.
$(BUILD)/CMakeCache.txt:
	$(MAKE) --no-print-directory build

check-web: $(BUILD)/CMakeCache.txt ## web: The site built again and the page's tests in Chromium, the loop for the page
	JOBS=$(JOBS) cmake --build $(BUILD) --target web
	cd $(BUILD) && ctest --output-on-failure -L web-page -R '^web_page_tests$$'

test-web: web ## web: The site's tests: the core under node and the page in Chromium, WebKit and Gecko
	cd $(BUILD) && ctest --output-on-failure -L web

run-web: web ## web: Serve the site on 127.0.0.1:8000
	@echo "Tarvenic in the browser: http://127.0.0.1:8000/ (Ctrl+C stops the server)"
	node web/serve.mjs $(WEB_SITE) 8000

bench-web: web ## web: The site's bytes after brotli, its loading and its solve
	bash bench/web/run.sh $(BUILD) $(WASM_BUILD) $(WEB_SITE)

dist-web: web ## package: The site's archive Tarvenic-<version>-web.tar.gz in DIST
	bash scripts/dist-web.sh $(WEB_SITE) $(DIST)
