# Two entry points for a fresh Debian machine:
#   make run    installs what is missing, builds, and starts the game (ARGS="800x600" to pass a size)
#   make test   installs what is missing, builds, and runs every test with ctest
BUILD ?= build
JOBS  ?= $(shell nproc)
ARGS  ?=

.PHONY: all deps configure build run test bench bench-game clean

all: build

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/zel-bricks $(ARGS)

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	bash bench/run.sh $(BUILD)

# The game's frame times and start-to-menu time (a Release build of its own in build-bench).
bench-game: deps
	bash bench/game.sh build-bench

clean:
	rm -rf $(BUILD)
