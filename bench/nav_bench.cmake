eggborn_bench(NAME nav_bench DEPS eggborn_nav eggborn_engine)
