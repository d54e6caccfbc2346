# Two entry points for a fresh Debian machine:
#   make run    installs what is missing, builds, and starts the game (ARGS="800x600" to pass a size)
#   make test   installs what is missing, builds, and runs every test with ctest
#   make test-sanitize   the same suite under AddressSanitizer + UndefinedBehaviorSanitizer
BUILD ?= build
JOBS  ?= $(shell nproc)
ARGS  ?=
# Extra cache settings for a new build tree, e.g. CMAKE_ARGS=-DZEL_WERROR=ON (CI sets it).
CMAKE_ARGS ?=

.PHONY: all deps configure build run test test-sanitize fuzz bench bench-game bench-idle screenshots campaign deb format format-check clean

all: build

# The package check runs again only when the install script changed, and CMake is configured only
# once per build tree (the build itself reconfigures when a CMakeLists.txt changes), so a second
# `make test` with nothing changed goes straight to the build and ctest.
DEPS_STAMP := $(BUILD)/.deps-installed

deps: $(DEPS_STAMP)

$(DEPS_STAMP): scripts/install-deps.sh
	bash scripts/install-deps.sh
	mkdir -p $(BUILD) && touch $@

configure: $(BUILD)/CMakeCache.txt

$(BUILD)/CMakeCache.txt: | $(DEPS_STAMP)
	cmake --preset dev -B $(BUILD) $(CMAKE_ARGS)

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

# Started in the staged data root: the source tree's assets/ lacks what the build stages (fonts).
run: build
	cd $(BUILD)/share/zel-bricks && $(abspath $(BUILD))/bin/zel-bricks $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The suite again under AddressSanitizer + UndefinedBehaviorSanitizer with leak checking (build-asan).
test-sanitize:
	JOBS=$(JOBS) bash scripts/sanitize.sh

# Every fuzz target for FUZZ_SECONDS (default 600) at once, built with clang in build-fuzz.
FUZZ_SECONDS ?= 600
fuzz:
	bash scripts/fuzz.sh $(FUZZ_SECONDS)

bench: build
	bash bench/run.sh $(BUILD)

# The game's frame times and start-to-menu time (a Release build of its own in build-bench).
bench-game: $(DEPS_STAMP)
	bash bench/game.sh build-bench

# What the idle menu costs: CPU time over wall time and frames a second, capped and uncapped.
bench-idle: deps
	bash bench/idle.sh build-bench

# Every C++ file git knows, formatted with .clang-format (format) or only checked (format-check,
# which CI runs: a file that is not formatted fails the run and is named).
FORMAT_FILES = git ls-files -z '*.cpp' '*.h' '*.c'
format: deps
	$(FORMAT_FILES) | xargs -0 clang-format -i
format-check: deps
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run --Werror

# The README's pictures: the menu as it stands before anyone clicks (the autoplayer clicks Start
# at once, so its run only sees the menu leaving), then one headless run that plays level 0 and
# leaves level 1 alone. The runs keep their high scores and settings in the build tree.
screenshots: build
	mkdir -p docs/screenshots
	rm -rf $(BUILD)/screenshots-home
	XDG_DATA_HOME=$(abspath $(BUILD))/screenshots-home/data XDG_CONFIG_HOME=$(abspath $(BUILD))/screenshots-home/config \
	  $(BUILD)/bin/zel-run --data $(BUILD)/share/zel-bricks --frames 90 \
	  --shot 90=docs/screenshots/menu.png
	XDG_DATA_HOME=$(abspath $(BUILD))/screenshots-home/data XDG_CONFIG_HOME=$(abspath $(BUILD))/screenshots-home/config \
	  $(BUILD)/bin/zel-run --data $(BUILD)/share/zel-bricks --autoplay-levels 1 --frames 5200 \
	  --shot-on play+1500=docs/screenshots/play.png \
	  --shot-on won+60=docs/screenshots/win.png --shot-on lost+90=docs/screenshots/gameover.png
	# Three later levels, each played alone by the autoplayer: the castle with cracked tough
	# bricks and a caught powerup's label, the fortress's steel and three-hit bricks, the citadel.
	$(BUILD)/bin/zel-run --data $(BUILD)/share/zel-bricks --level 6 --autoplay --frames 1800 \
	  --shot 1800=docs/screenshots/level7-castle-label.png
	$(BUILD)/bin/zel-run --data $(BUILD)/share/zel-bricks --level 18 --autoplay --frames 3000 \
	  --shot 3000=docs/screenshots/level19-fortress-tough.png
	$(BUILD)/bin/zel-run --data $(BUILD)/share/zel-bricks --level 22 --autoplay --frames 1500 \
	  --shot 1500=docs/screenshots/level23-citadel-steel.png

# Every level of the campaign played alone by the autoplayer, each cleared within a bound of
# frames (CAMPAIGN_FRAMES, default 60000); a long run, not part of the suite.
CAMPAIGN_FRAMES ?= 60000
campaign: build
	CAMPAIGN_BUILD=$(BUILD) bash scripts/campaign.sh $(CAMPAIGN_FRAMES)

# The Debian package: a Release build of its own in $(DEB_BUILD) laid out as Debian lays out a
# game (/usr/games, /usr/share/games/zel-bricks, fonts linked from their packages), with Debian's
# hardening flags, packaged by cpack and checked by lintian (errors fail; the README lists the
# warnings).
DEB_BUILD ?= build-deb
deb: deps
	CFLAGS="$$(dpkg-buildflags --get CFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	CXXFLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	LDFLAGS="$$(dpkg-buildflags --get LDFLAGS)" \
	cmake -S . -B $(DEB_BUILD) -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF \
	  -DZEL_BUILD_BENCH=OFF -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games \
	  -DCMAKE_INSTALL_DATADIR=share/games -DZEL_SYSTEM_FONTS=ON
	cmake --build $(DEB_BUILD) -j $(JOBS)
	rm -f $(DEB_BUILD)/zel-bricks_*.deb
	cd $(DEB_BUILD) && cpack -G DEB
	lintian --fail-on error --info $(DEB_BUILD)/zel-bricks_*.deb

clean:
	rm -rf $(BUILD)
